# The installer package: its tables, then a silent install, upgrade, refused downgrade and
# uninstall under Wine, in a prefix of its own. Sourced by windows.sh on its display; uses its
# pass, fail, wait_for and probe helpers.

msi_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
msi=$PWD/build/windows/rechenblatt-$msi_version-x64.msi
msi_expect() { # msi_expect WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] && pass "$1" || fail "$1: '$2', expected '$3'"
}
# A table of the package as tab-separated rows, its three header lines left off.
# Wine maps the whole file system to drive Z:.
winepath_of() { echo "Z:${1//\//\\}"; }
msi_table() { msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r'; }
msi_property() { msi_table "$msi" Property | awk -F'\t' -v p="$1" '$1 == p { print $2 }'; }

if [ ! -f "$msi" ]; then
    fail "package: build/windows/rechenblatt-$msi_version-x64.msi was not built"
    return 0
fi

# --- What the package says about itself.
msi_expect "package: product name" "$(msi_property ProductName)" Rechenblatt
msi_expect "package: version, the project's" "$(msi_property ProductVersion)" "$msi_version"
msi_expect "package: language" "$(msi_property ProductLanguage)" 1031
msi_expect "package: publisher" "$(msi_property Manufacturer)" "Das Rechenblatt-Team"
msi_expect "package: installed for every user of the machine" "$(msi_property ALLUSERS)" 1
msi_expect "package: the fixed upgrade code" "$(msi_property UpgradeCode)" \
    "{$(grep -o 'UpgradeCode="[^"]*"' packaging/windows/rechenblatt.wxs | cut -d'"' -f2)}"
msi_expect "package: icon in the installed programs" "$(msi_property ARPPRODUCTICON)" rechenblatt.ico
msi_expect "package: summary: platform and language" \
    "$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')" "x64;1031"
msi_expect "package: summary: subject" "$(msiinfo suminfo "$msi" | sed -n 's/^Subject: //p')" \
    "Rechenblatt $msi_version"
msi_expect "package: one file, the program" "$(msi_table "$msi" File | cut -f1,3 | tr '\t' ' ')" \
    "rechenblatt.exe rechenblatt.exe"
msi_expect "package: its folder" "$(msi_table "$msi" Directory | awk -F'\t' '$1 == "INSTALLDIR"')" \
    "$(printf 'INSTALLDIR\tProgramFiles64Folder\tRechenblatt')"
msi_expect "package: the shortcut: folder, name, target, icon" \
    "$(msi_table "$msi" Shortcut | cut -f2,3,5,9 | tr '\t' ' ')" \
    "ProgramMenuFolder Rechenblatt [INSTALLDIR]rechenblatt.exe rechenblatt.ico"
msi_expect "package: no registry values of its own" "$(msi_table "$msi" Registry)" ""
msi_expect "package: the component is 64-bit" \
    "$(msi_table "$msi" Component | awk -F'\t' '{ print $4 }')" 256
# A newer package replaces this one; this one refuses to go over a newer one, in German.
# A package of the same version, rebuilt, replaces it too: the upgrade row includes its own
# version (0x200 beside 1, the features' states migrated), and the same version is no downgrade.
upgrade_rows=$(msi_table "$msi" Upgrade | cut -f2,3,5,7 | sort | tr '\t\n' ' |')
msi_expect "package: upgrade detection" "$upgrade_rows" \
    " $msi_version 513 WIX_UPGRADE_DETECTED|$msi_version  2 WIX_DOWNGRADE_DETECTED|"
msi_table "$msi" LaunchCondition | grep -q 'Eine neuere Version von Rechenblatt ist bereits installiert.' &&
    pass "package: the refusal of a downgrade is German" ||
    fail "package: no German message refuses a downgrade"

# Its German texts are stored in code page 1252, and the database says so: a neutral one (0)
# would be read in the installing computer's own code page.
msi_expect "package: the database's code page" \
    "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r\0' | sed -n 3p)" "$(printf '1252\t_ForceCodepage')"
msi_table "$msi" Control | grep -q "$(printf 'Startmen\xc3\xbc unter \xe2\x80\x9eRechenblatt\xe2\x80\x9c')" &&
    pass "package: its umlauts and quotation marks read back as written" ||
    fail "package: the German texts do not read back as written"
# Windows Installer shows no error at its full interface without an error dialog, a refused
# downgrade's among them; programs that hold a file it must replace are listed. What its
# validation checks of these and the other dialogs (ICE17, ICE20 and ICE46: the error dialog's
# kind, text and answers, the files-in-use list and answers, the last words), and what each
# dialog's buttons and progress bar do, is checked by msi_check.py; here, that the texts are ours.
msi_expect "package: the error dialog is named" "$(msi_property ErrorDialog)" ErrorDlg
msi_expect "package: the error dialog's buttons are German" \
    "$(msi_table "$msi" Control | awk -F'\t' '$1 == "ErrorDlg" && $3 == "PushButton" { print $2 "=" $10 }' | sort | tr '\n' ' ')" \
    "A=&Abbrechen C=Abbrechen I=&Ignorieren N=&Nein O=OK R=&Wiederholen Y=&Ja "
if python3 tests/msi_check.py "$msi" >"$scratch/msi-check.log" 2>&1; then
    pass "package: the dialogs pass ICE17, ICE20 and ICE46, and each control does its part"
else
    grep -v '^ok: ' "$scratch/msi-check.log"
    fail "package: the dialogs' tables"
fi

# --- Under Wine: a new prefix, so that nothing of the other tests is in it.
msi_prefix=$PWD/build/windows/wine-msi
rm -rf "$msi_prefix"
msi_wine() { tests/wine.sh "$msi_prefix" "$@"; }
msi_wine wineboot --init >/dev/null 2>&1
msi_wine wineserver -w >/dev/null 2>&1
drive=$msi_prefix/drive_c
program_dir="$drive/Program Files/Rechenblatt"
# Wine's installer puts ProgramMenuFolder into the installing user's profile even for a
# per-machine package (Windows uses the all-users one), so either place counts here.
shortcuts() {
    find "$drive/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu" \
        -iname 'Rechenblatt*.lnk' 2>/dev/null
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The uninstall entries named Rechenblatt, each as "version publisher".
entries() {
    msi_wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY/ { if (name == "Rechenblatt") print version, publisher; name = version = publisher = "" }
        $1 == "DisplayName" { sub(/.*REG_SZ +/, ""); name = $0 }
        $1 == "DisplayVersion" { sub(/.*REG_SZ +/, ""); version = $0 }
        $1 == "Publisher" { sub(/.*REG_SZ +/, ""); publisher = $0 }
        END { if (name == "Rechenblatt") print version, publisher }'
}
files_now() { (cd "$drive" && find . -type f | sort); }
files_now >"$scratch/files-before"

msiexec_quiet() { msi_wine msiexec "$@" /qn >/dev/null 2>&1; }
dialog_says() { # dialog_says TEXT: the installer's dialog shows TEXT
    msi_wine "$PWD/build/windows/tests/probe.exe" dialog Rechenblatt 2>/dev/null | grep -q "$1"
}
if msiexec_quiet /i "$(winepath_of "$msi")"; then
    pass "install: msiexec /i /qn succeeded"
else
    fail "install: msiexec /i /qn failed"
fi
[ -f "$program_dir/rechenblatt.exe" ] && cmp -s "$program_dir/rechenblatt.exe" "$exe" &&
    pass "install: the program is under Program Files\\Rechenblatt" ||
    fail "install: no rechenblatt.exe under Program Files\\Rechenblatt"
[ -n "$(shortcuts)" ] && pass "install: the Start-menu shortcut Rechenblatt" ||
    fail "install: no Start-menu shortcut"
msi_expect "install: one entry in the installed programs" "$(entries)" \
    "$msi_version Das Rechenblatt-Team"
# The icon's file is read in the prefix's own folders rather than through winepath, a Wine
# program of its own that once answered nothing on a fresh machine; and it is given a few
# seconds, in case Wine's installer writes it just after msiexec has returned.
product_icon_file() {
    local icon
    icon=$(msi_wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null |
        tr -d '\r' | sed -n 's/.*ProductIcon *REG_SZ *//p' | head -n 1)
    [ -n "$icon" ] || return 1
    icon=${icon#[A-Za-z]:\\}
    echo "$drive/${icon//\\//}"
}
product_icon=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
    product_icon=$(product_icon_file) && [ -f "$product_icon" ] && break
    sleep 0.5
done
[ -n "$product_icon" ] && [ -f "$product_icon" ] &&
    pass "install: the entry has the program's icon" ||
    fail "install: the entry has no icon ('$product_icon')"
# Nothing beside the program's folder and the shortcut, but Windows Installer's own cache.
files_now >"$scratch/files-installed"
strays=$(comm -13 "$scratch/files-before" "$scratch/files-installed" |
    grep -v -e '^./Program Files/Rechenblatt/' -e '^./windows/Installer/' \
        -e '/Start Menu/Programs/Rechenblatt.lnk$' | tr '\n' ' ')
msi_expect "install: no file outside its folder and the shortcut" "$strays" ""

# The installed program starts and shows its window.
msi_wine "$program_dir/rechenblatt.exe" >"$scratch/installed.log" 2>&1 &
installed_app=$!
pids+=($installed_app)
if timeout 20 xdotool search --sync --onlyvisible --name Multiplizieren >/dev/null; then
    pass "install: the installed program shows its window"
    msi_wine "$PWD/build/windows/tests/probe.exe" close >/dev/null 2>&1
else
    fail "install: the installed program showed no window"
fi
wait_for 10 sh -c "! kill -0 $installed_app 2>/dev/null" || kill "$installed_app" 2>/dev/null
wait "$installed_app" 2>/dev/null

# --- A newer package replaces the installed one: one entry, the newer file. Its program is
# told apart from the first by bytes appended after the image, which Windows ignores.
newer_version=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$msi_version")
cp "$exe" "$scratch/newer.exe"
echo "newer build" >>"$scratch/newer.exe"
packaging/windows/build-msi.sh "$newer_version" "$scratch/newer.exe" "$scratch/newer.msi"
if msiexec_quiet /i "$(winepath_of "$scratch/newer.msi")"; then
    pass "upgrade: msiexec /i /qn with $newer_version succeeded"
else
    fail "upgrade: msiexec /i /qn with $newer_version failed"
fi
msi_expect "upgrade: one entry, the newer version" "$(entries)" \
    "$newer_version Das Rechenblatt-Team"
cmp -s "$program_dir/rechenblatt.exe" "$scratch/newer.exe" &&
    pass "upgrade: the newer program is installed" ||
    fail "upgrade: the installed program is not the newer one"
msi_expect "upgrade: one shortcut" "$(shortcuts | wc -l)" 1

# --- The same version rebuilt (a school signs it, say): either package goes over the other and
# leaves one entry, its own program, which its own file then removes. (The replaced package's
# file names a product code that is gone: Windows answers its /x with error 1605.)
cp "$scratch/newer.exe" "$scratch/rebuilt.exe"
echo "rebuilt" >>"$scratch/rebuilt.exe"
packaging/windows/build-msi.sh "$newer_version" "$scratch/rebuilt.exe" "$scratch/rebuilt.msi"
for order in "rebuilt newer" "newer rebuilt"; do
    read -r over under <<<"$order"
    msiexec_quiet /i "$(winepath_of "$scratch/$under.msi")"
    if msiexec_quiet /i "$(winepath_of "$scratch/$over.msi")"; then
        pass "same version: the $over package installed over the $under one"
    else
        fail "same version: the $over package did not install over the $under one"
    fi
    msi_expect "same version: one entry after the $over package" "$(entries)" \
        "$newer_version Das Rechenblatt-Team"
    cmp -s "$program_dir/rechenblatt.exe" "$scratch/$over.exe" &&
        pass "same version: the $over program is installed" ||
        fail "same version: the installed program is not the $over one"
    msi_expect "same version: one shortcut after the $over package" "$(shortcuts | wc -l)" 1
    msiexec_quiet /x "$(winepath_of "$scratch/$over.msi")"
    msi_expect "same version: the $over package's file removes it" "$(entries)" ""
    [ ! -e "$program_dir" ] && pass "same version: nothing left after the $over package's removal" ||
        fail "same version: left behind: $(ls -A "$program_dir" | tr '\n' ' ')"
done
msiexec_quiet /i "$(winepath_of "$scratch/newer.msi")"

# --- The older package refuses to go over the newer one and changes nothing.
if msiexec_quiet /i "$(winepath_of "$msi")"; then
    fail "downgrade: the older package installed over the newer one"
else
    pass "downgrade: the older package was refused"
fi
msi_expect "downgrade: the newer version stays" "$(entries)" "$newer_version Das Rechenblatt-Team"
cmp -s "$program_dir/rechenblatt.exe" "$scratch/newer.exe" &&
    pass "downgrade: the newer program stays" || fail "downgrade: the program was replaced"
# --- A silent uninstall leaves nothing behind.
if msiexec_quiet /x "$(winepath_of "$scratch/newer.msi")"; then
    pass "uninstall: msiexec /x /qn succeeded"
else
    fail "uninstall: msiexec /x /qn failed"
fi
[ ! -e "$program_dir" ] && pass "uninstall: the program's folder is gone" ||
    fail "uninstall: left behind: $(ls -A "$program_dir" | tr '\n' ' ')"
msi_expect "uninstall: no shortcut" "$(shortcuts)" ""
msi_expect "uninstall: no entry in the installed programs" "$(entries)" ""
files_now >"$scratch/files-after"
msi_expect "uninstall: no file left that the install made" \
    "$(comm -13 "$scratch/files-before" "$scratch/files-after" | grep -v '^./windows/Installer/' |
        tr '\n' ' ')" ""
# --- A double-click installs with the full user interface, which shows only the dialogs that
# the package brings: a German progress while it works, and a German last word.
dialogs=$(msi_table "$msi" Dialog | cut -f1 | sort | tr '\n' ' ')
msi_expect "double-click: the package's dialogs" "$dialogs" \
    "CancelDlg ErrorDlg ExitDlg FatalErrorDlg FilesInUse ProgressDlg UserExitDlg "
msi_expect "double-click: the progress shows before the work, the last word after it" \
    "$(msi_table "$msi" InstallUISequence | awk -F'\t' '$1 ~ /Dlg$|^ExecuteAction$/ { print $1, $3 }' |
        sort -k2,2n | tr '\n' ',')" \
    "FatalErrorDlg -3,UserExitDlg -2,ExitDlg -1,ProgressDlg 1280,ExecuteAction 1300,"
msi_wine msiexec /i "$(winepath_of "$msi")" >/dev/null 2>&1 &
double_click=$!
pids+=($double_click)
if wait_for 60 dialog_says 'Rechenblatt ist eingerichtet'; then
    pass "double-click: a German last word says that Rechenblatt is installed"
    [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/windows-msi-done.png"
    # Real key presses (XTEST) to the activated dialog: a key sent to a window that it closes
    # leaves its release undelivered, and the next program's boxes ignore Return.
    xdotool search --limit 1 --name '^Rechenblatt$' windowactivate --sync 2>/dev/null
    xdotool key Return
    wait_for 20 sh -c "! kill -0 $double_click 2>/dev/null" &&
        pass "double-click: \"Fertig\" ends the installer" ||
        fail "double-click: the installer did not end at \"Fertig\""
    [ -f "$program_dir/rechenblatt.exe" ] && pass "double-click: the program is installed" ||
        fail "double-click: the program was not installed"
else
    fail "double-click: no last word: '$(msi_wine "$PWD/build/windows/tests/probe.exe" dialog Rechenblatt 2>/dev/null)'"
    kill "$double_click" 2>/dev/null
fi
wait "$double_click" 2>/dev/null
msiexec_quiet /x "$(winepath_of "$msi")"
[ ! -e "$program_dir" ] || fail "double-click: the program's folder stayed after /x"

# --- A double-click on an older package while a newer one is installed: the refusal is shown in
# German, and "OK" ends the installer. Windows shows it in the package's error dialog, titled
# with the product's name; Wine shows a launch condition's refusal in a box of its own, "Install
# Failed", and leaves a temporary file behind, which is why this comes last.
msiexec_quiet /i "$(winepath_of "$scratch/newer.msi")"
refusal_shown() {
    local title
    for title in Rechenblatt "Install Failed"; do
        msi_wine "$PWD/build/windows/tests/probe.exe" dialog "$title" 2>/dev/null |
            grep -q 'Eine neuere Version von Rechenblatt ist bereits installiert' && return 0
    done
    return 1
}
msi_wine msiexec /i "$(winepath_of "$msi")" >/dev/null 2>&1 &
refused=$!
pids+=($refused)
if wait_for 60 refusal_shown; then
    pass "downgrade by a double-click: the refusal is shown in German"
    [ -n "${SCREENSHOT_DIR:-}" ] && import -window root "$SCREENSHOT_DIR/windows-msi-downgrade.png"
    xdotool search --limit 1 --name '^(Rechenblatt|Install Failed)$' windowactivate --sync 2>/dev/null
    xdotool key Return
    # Then the failed installation's last word, whose "Fertig" ends the installer.
    if wait_for 20 dialog_says 'Rechenblatt konnte nicht eingerichtet werden'; then
        pass "downgrade by a double-click: then the installation's German last word"
        xdotool search --limit 1 --name '^Rechenblatt$' windowactivate --sync 2>/dev/null
        xdotool key Return
    else
        fail "downgrade by a double-click: no last word after \"OK\""
    fi
    wait_for 20 sh -c "! kill -0 $refused 2>/dev/null" &&
        pass "downgrade by a double-click: \"Fertig\" ends the installer" ||
        fail "downgrade by a double-click: the installer did not end"
else
    fail "downgrade by a double-click: no refusal shown"
    kill "$refused" 2>/dev/null
fi
wait "$refused" 2>/dev/null
msi_expect "downgrade by a double-click: the newer version stays" "$(entries)" \
    "$newer_version Das Rechenblatt-Team"
msiexec_quiet /x "$(winepath_of "$scratch/newer.msi")"

msi_wine wineserver -k >/dev/null 2>&1
rm -rf "$msi_prefix"
