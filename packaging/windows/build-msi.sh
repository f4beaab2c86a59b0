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
# The last words end an administrative installation (msiexec /a) too.
for row in "InstallUISequence ProgressDlg 1280" "InstallUISequence ExitDlg -1" \
    "InstallUISequence UserExitDlg -2" "InstallUISequence FatalErrorDlg -3" \
    "AdminUISequence ExitDlg -1" "AdminUISequence UserExitDlg -2" "AdminUISequence FatalErrorDlg -3"; do
    read -r sequence_table dialog sequence <<<"$row"
    msibuild package.msi -q "INSERT INTO \`$sequence_table\` (\`Action\`, \`Sequence\`) VALUES ('$dialog', $sequence)"
done
# A package rebuilt at the same version (to sign it, say) has a product code of its own, as every
# build has; it replaces the installed one only where the upgrade row finds products up to and
# including its own version (msidbUpgradeAttributesVersionMaxInclusive, 0x200, beside
# msidbUpgradeAttributesMigrateFeatures, 1). wixl cannot be told so. The row that detects a
# newer product stays exclusive, so the same version is no downgrade. The attributes are part of
# the row's key, so the row is written anew.
read -r upgrade_code version_max attributes < <(msiinfo export package.msi Upgrade | tr -d '\r' |
    awk -F'\t' 'NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { print $1, $3, $5 }')
[ "$version_max" = "$version" ] || { echo "build-msi.sh: no upgrade row up to $version" >&2; exit 1; }
msibuild package.msi -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
msibuild package.msi -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$version', $((attributes | 0x200)), 'WIX_UPGRADE_DETECTED')"
# wixl writes an English template language and no subject of ours into the summary; the
# package code it writes is kept new for every package.
msibuild package.msi -s "Rechenblatt $version" "Das Rechenblatt-Team" "x64;1031" \
    "{$(tr 'a-f' 'A-F' </proc/sys/kernel/random/uuid)}"
"$here/sign.sh" package.msi
mv package.msi "$output"
