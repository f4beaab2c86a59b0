# Code signing: with a throwaway self-signed code-signing certificate, scripts/build-windows
# signs the program before it goes into the installer package, then the package; both verify
# with SHA-256. Then it builds again without one, which signs nothing. Sourced by windows.sh;
# uses its pass, fail and $scratch.

signing=$scratch/signing
mkdir -p "$signing"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Rechenblatt Testschule/O=Testschule" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$signing/key.pem" -out "$signing/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/cert.pem" -passout pass:geheim \
    -out "$signing/school.pfx" 2>/dev/null
# verify_signed WHAT FILE: the file carries a SHA-256 signature that the certificate verifies.
verify_signed() {
    local report
    report=$(osslsigncode verify -CAfile "$signing/cert.pem" -in "$2" 2>&1)
    grep -q 'Signature verification: ok' <<<"$report" &&
        grep -q -i 'digest algorithm *: *SHA256' <<<"$report" &&
        pass "signing: $1 carries a SHA-256 signature that verifies" ||
        { fail "signing: $1 is not signed as it should be"; echo "$report" | tail -n 8; }
}
signed_msi=build/windows/rechenblatt-$msi_version-x64.msi
if WINDOWS_SIGN_PFX=$signing/school.pfx WINDOWS_SIGN_PASSWORD=geheim scripts/build-windows \
    >"$signing/build.log" 2>&1; then
    verify_signed "the program" build/windows/rechenblatt.exe
    verify_signed "the 32-bit program" build/windows-i686/rechenblatt.exe
    verify_signed "the installer package" "$signed_msi"
    # The program inside the package is the signed one.
    msiextract -C "$signing/extracted" "$signed_msi" >/dev/null 2>&1
    inside=$(find "$signing/extracted" -iname rechenblatt.exe | head -n 1)
    [ -n "$inside" ] && verify_signed "the program inside the package" "$inside" ||
        fail "signing: no program found inside the package"
else
    tail -n 20 "$signing/build.log"
    fail "signing: scripts/build-windows failed with a certificate"
fi
if scripts/build-windows >"$signing/build.log" 2>&1; then
    osslsigncode verify -CAfile "$signing/cert.pem" -in build/windows/rechenblatt.exe 2>&1 |
        grep -q 'Signature verification: ok' &&
        fail "signing: without a certificate the program is still signed" ||
        pass "signing: without a certificate nothing is signed"
    [ -f "$signed_msi" ] && pass "scripts/build-windows builds the installer package" ||
        fail "scripts/build-windows builds no installer package"
else
    tail -n 20 "$signing/build.log"
    fail "signing: scripts/build-windows failed without a certificate"
fi
