# Installs the Debian packages that are missing; sourced by ./test and ./run.

# ensure_packages PACKAGE...: install those of the packages that are not installed yet. With
# APT_NO_PROMPT set, sudo may not ask for a password: it fails instead (a test tier then skips).
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Need root or sudo to install: ${missing[*]}" >&2
            return 1
        }
        sudo=(sudo)
        [ -n "${APT_NO_PROMPT:-}" ] && sudo=(sudo -n)
    fi
    # Right after boot the system's automatic updates often hold the package manager: wait for
    # them, and let apt wait too for a lock taken between the look and its own start.
    wait_for_package_manager || return 1
    local lock_wait=(-o "DPkg::Lock::Timeout=$PACKAGE_LOCK_WAIT")
    # sudo resets the environment: the setting goes to apt-get through env, behind sudo.
    "${sudo[@]}" apt-get "${lock_wait[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# tier_packages PACKAGE...: what a test tier needs. Inside ctest nothing may ask for a password:
# without the rights to install them, the tier is skipped (exit 77).
tier_packages() {
    APT_NO_PROMPT=1 ensure_packages "$@" && return 0
    echo "SKIP: the tier's packages are missing and cannot be installed here"
    exit 77
}

# The package manager's locks, and how long to wait for another program to let go of them.
PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)
PACKAGE_LOCK_WAIT=${PACKAGE_LOCK_WAIT:-300}

# package_manager_busy: whether another process holds one of the locks. dpkg and apt lock with
# fcntl, which the kernel lists in /proc/locks by the file's inode; reading it needs no root.
package_manager_busy() {
    local lock inode
    for lock in "${PACKAGE_LOCKS[@]}"; do
        inode=$(stat -c %i "$lock" 2>/dev/null) || continue
        grep -q -E "^[0-9]+: .*:$inode " /proc/locks 2>/dev/null && return 0
    done
    return 1
}

# wait_for_package_manager: returns once nobody holds the package manager, saying so while it
# waits; gives up with an error after PACKAGE_LOCK_WAIT seconds.
wait_for_package_manager() {
    package_manager_busy || return 0
    echo "Waiting for the package manager: another program (often the system's automatic" \
        "updates) is using it; waiting up to $PACKAGE_LOCK_WAIT s..." >&2
    local waited=0
    while package_manager_busy; do
        if [ "$waited" -ge "$PACKAGE_LOCK_WAIT" ]; then
            echo "The package manager is still in use after $PACKAGE_LOCK_WAIT s; try again" \
                "when the other program has finished." >&2
            return 1
        fi
        sleep 1
        waited=$((waited + 1))
        [ $((waited % 30)) -eq 0 ] && echo "Still waiting for the package manager ($waited s)..." >&2
    done
    echo "The package manager is free; going on." >&2
}

# What building the program needs.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev
    fonts-dejavu-core)
# What the program needs when it runs, beyond what it links against: the toolkit's German texts.
RUNTIME_PACKAGES=(qt6-translations-l10n)
# What ./run needs on a machine without a display.
HEADLESS_RUN_PACKAGES=(xvfb xauth xdotool imagemagick)
# The program natively on Wayland, in a headless compositor with a virtual seat.
WAYLAND_TEST_PACKAGES=(sway wayvnc wtype grim wl-clipboard jq qt6-wayland imagemagick util-linux
    passwd)
# Building the Windows programs (x86-64 and i686) with MinGW-w64, the form compiler is python;
# the installer package is made with wixl and msitools.
WINDOWS_BUILD_PACKAGES=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix
    g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 googletest
    wixl msitools)
# Running them under Wine on a real X display under a window manager, with real input.
# Its resources are read with python's PE reader; signing is tried with a certificate made by
# openssl and checked by osslsigncode.
WINDOWS_TEST_PACKAGES=(wine64 xvfb xauth xdotool openbox x11-utils imagemagick fonts-liberation
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils python3-pefile openssl
    osslsigncode)
# Building the site for the browser: emscripten, whose tools run under node with Debian's acorn;
# the tests compiled with it use GoogleTest's sources.
WEB_BUILD_PACKAGES=(cmake ninja-build python3 emscripten node-acorn googletest)
# Running the site in three engines: Chromium through WebDriver; Firefox ESR through WebDriver
# BiDi, by puppeteer-core from npm (tests/web/driver); WebKitGTK's MiniBrowser through
# WebKitWebDriver, on a virtual X display with ibus as its input method, typed into by xdotool.
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver
    xvfb xauth xdotool dbus-daemon dbus-bin ibus ibus-gtk3 ibus-m17n m17n-db)

# web_environment: emscripten's tools need Debian's node modules; a node that is not Debian's
# (one from elsewhere on the path) does not look for them there.
web_environment() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# What the lint needs: clang-format 14 (Debian 12's) decides the layout; eslint reads the
# JavaScript.
LINT_PACKAGES=(clang-format-14 clang-tidy cppcheck eslint)
# What the tests and the benchmarks need on top.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev desktop-file-utils appstream dpkg-dev file)
# The program on a real X display under a window manager, with real input; a clipboard manager
# and a look at the drag's selection owner need python's X library; an accessibility bus and
# AT-SPI for python stand in for a screen reader, ibus with m17n for an input method; Xorg's
# dummy driver and xrandr make two monitors.
# What a pupil hears: Orca in German, its speech server and a synthesizer, on a display.
SPEECH_TEST_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
    libao4 xvfb xauth xdotool openbox x11-utils dbus-daemon dbus-bin dbus-x11 at-spi2-core
    python3-pyatspi util-linux procps gawk)
DISPLAY_TEST_PACKAGES=(xvfb xauth xdotool openbox x11-utils xclip imagemagick python3-xlib
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi ibus ibus-m17n m17n-db
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)
