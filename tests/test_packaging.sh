#!/usr/bin/env bash
# Installs into a scratch folder and validates the desktop files; builds the Debian package,
# unpacks it and starts the program from it.
# Usage: test_packaging.sh install|package BUILD_DIR
set -euo pipefail
what=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case "$what" in
install)
    cmake --install "$build" --prefix "$scratch/usr" >/dev/null
    share="$scratch/usr/share"
    desktop-file-validate "$share/applications/de.rechenblatt.Rechenblatt.desktop"
    appstreamcli validate --no-net --pedantic "$share/metainfo/de.rechenblatt.Rechenblatt.metainfo.xml"
    for icon in scalable/apps/de.rechenblatt.Rechenblatt.svg 48x48/apps/de.rechenblatt.Rechenblatt.png \
        256x256/apps/de.rechenblatt.Rechenblatt.png; do
        test -s "$share/icons/hicolor/$icon" || { echo "missing icon $icon" >&2; exit 1; }
    done
    file "$share/icons/hicolor/48x48/apps/de.rechenblatt.Rechenblatt.png" | grep -q '48 x 48'
    test -x "$scratch/usr/bin/rechenblatt"
    ;;
package)
    (cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
    deb=$(ls "$scratch"/out/rechenblatt_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    grep -q 'libqt6widgets6' <<<"$depends"
    grep -q 'qt6-translations-l10n' <<<"$depends"
    dpkg-deb -f "$deb" Recommends | grep -q 'qt6-wayland'
    dpkg-deb -x "$deb" "$scratch/root"
    test -f "$scratch/root/usr/share/applications/de.rechenblatt.Rechenblatt.desktop"
    # The program must start and keep running; it is stopped after two seconds.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 2 "$scratch/root/usr/bin/rechenblatt" || status=$?
    if [ "$status" -ne 124 ]; then
        echo "the packaged program ended by itself with status $status" >&2
        exit 1
    fi
    ;;
esac
echo "$what: ok"
