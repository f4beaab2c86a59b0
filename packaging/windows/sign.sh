#!/usr/bin/env bash
# Signs a Windows program or installer package in place with SHA-256 Authenticode, when
# WINDOWS_SIGN_PFX names a PKCS#12 file (its password in WINDOWS_SIGN_PASSWORD, may be empty;
# an RFC 3161 time stamp server in WINDOWS_SIGN_TIMESTAMP, optional). Without it, does nothing.
# Usage: sign.sh FILE
set -euo pipefail
file=$1
[ -n "${WINDOWS_SIGN_PFX:-}" ] || exit 0
command -v osslsigncode >/dev/null || {
    echo "sign.sh: WINDOWS_SIGN_PFX is set, but osslsigncode is not installed" >&2
    exit 1
}
timestamp=()
[ -n "${WINDOWS_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$WINDOWS_SIGN_TIMESTAMP")
# osslsigncode writes only a new file; the password goes to it through a file, not the command
# line that other users can read.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
signed=$work/signed
password=$work/password
printf '%s' "${WINDOWS_SIGN_PASSWORD:-}" >"$password"
osslsigncode sign -pkcs12 "$WINDOWS_SIGN_PFX" -readpass "$password" -h sha256 \
    -n "Rechenblatt" "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null
# Written over the file, which keeps its mode.
cat "$signed" >"$file"
echo "signed: $file"
