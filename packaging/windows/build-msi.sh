#!/usr/bin/env bash
# Builds the installer package for one version of rechenblatt.exe.
# Usage: build-msi.sh VERSION EXE OUTPUT.msi
set -euo pipefail
version=$1
exe=$(realpath "$2")
output=$(realpath -m "$3")
here=$(dirname "$(realpath "$0")")
# wixl finds sources only by relative names, so it runs where both files are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/rechenblatt.exe"
cp "$here/rechenblatt.ico" "$work/rechenblatt.ico"
cd "$work"
wixl --arch x64 -D Version="$version" -D Exe=rechenblatt.exe -D Icon=rechenblatt.ico \
    -o package.msi "$here/rechenblatt.wxs"
# A double-click installs with the full user interface, which shows only what the package
# brings: its German dialogs (a progress while it works, a last word when it is done, cancelled
# or failed, the errors, the programs that hold files it must replace), imported as tables,
# since wixl makes no dialogs. Its texts are German: the database is stamped with the code page
# they are stored in (_ForceCodepage), which a neutral database (0) would leave to the
# installing computer's own.
for table in "$here"/ui/*.idt; do
    msibuild package.msi -i "$table"
done
msibuild package.msi -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('DefaultUIFont', 'DlgFont8')"
# Without an error dialog, Windows Installer shows no error at all at its full interface, the
# refusal of a downgrade among them.
msibuild package.msi -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('ErrorDialog', 'ErrorDlg')"
for row in "ProgressDlg 1280" "ExitDlg -1" "UserExitDlg -2" "FatalErrorDlg -3"; do
    read -r dialog sequence <<<"$row"
    msibuild package.msi -q "INSERT INTO \`InstallUISequence\` (\`Action\`, \`Sequence\`) VALUES ('$dialog', $sequence)"
done
# wixl writes an English template language and no subject of ours into the summary; the
# package code it writes is kept new for every package.
msibuild package.msi -s "Rechenblatt $version" "Das Rechenblatt-Team" "x64;1031" \
    "{$(tr 'a-f' 'A-F' </proc/sys/kernel/random/uuid)}"
"$here/sign.sh" package.msi
mv package.msi "$output"
