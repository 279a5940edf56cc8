# Sourced (after test-counts.sh): signing as the release signs, with a certificate made for the run.
#
#   check_signing EXE DIR   signs a copy of EXE with a throwaway self-signed code-signing certificate
#                           (made in DIR) through scripts/sign, into DIR/PreInstala.exe, and counts
#                           on the line "signing: N passed, N failed" whether
#                             - osslsigncode verify accepts it against that certificate,
#                             - it refuses it against another certificate, and with one byte of the
#                               program changed,
#                             - signing left EXE as it was.
#                           The x86 suite then runs a scenario on DIR/PreInstala.exe (a signature
#                           must not stop the program from starting).
_signing_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# make_test_certificate DIR NAME: DIR/NAME.pem (the certificate) and DIR/NAME.p12 (with its key, the
# password "test-only"), valid for two days.
make_test_certificate() {
  local dir=$1 name=$2
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=VORA $name (test only)" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$dir/$name.key" -out "$dir/$name.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$dir/$name.key" -in "$dir/$name.pem" -out "$dir/$name.p12" \
    -passout pass:test-only
}

check_signing() {
  local exe=$1 dir=$2 before passed=0 failed=0
  echo "== signing"
  rm -rf "$dir"
  mkdir -p "$dir"
  _signing_expect() {  # WHAT COMMAND...: counts COMMAND's success as a pass
    local what=$1
    shift
    if "$@" >"$dir/last.log" 2>&1; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "signing: $what" >&2
      tail -n 5 "$dir/last.log" >&2
    fi
  }
  make_test_certificate "$dir" signer
  make_test_certificate "$dir" stranger
  before=$(sha256sum <"$exe")

  _signing_expect "scripts/sign failed" env VORA_SIGN_PKCS12="$dir/signer.p12" VORA_SIGN_PASSWORD=test-only \
    VORA_SIGN_TIMESTAMP_URL= "$_signing_scripts/sign" "$exe" "$dir/PreInstala.exe"
  _signing_expect "the signed copy does not verify against its certificate" \
    osslsigncode verify -in "$dir/PreInstala.exe" -CAfile "$dir/signer.pem"
  _signing_expect "the signed copy verifies against another certificate" \
    _signing_refused -in "$dir/PreInstala.exe" -CAfile "$dir/stranger.pem"
  # One byte in the middle of the program (inside its sections) inverted after signing.
  cp "$dir/PreInstala.exe" "$dir/changed.exe"
  local middle byte
  middle=$(($(stat -c %s "$exe") / 2))
  byte=$(od -An -tu1 -j "$middle" -N1 "$exe")
  printf "\\x$(printf %02x $((byte ^ 0xFF)))" | dd of="$dir/changed.exe" bs=1 seek="$middle" conv=notrunc status=none
  _signing_expect "a changed copy still verifies" \
    _signing_refused -in "$dir/changed.exe" -CAfile "$dir/signer.pem"
  _signing_expect "signing changed the unsigned executable" test "$(sha256sum <"$exe")" = "$before"
  count_plain signing "$passed" "$failed"
}

_signing_refused() { ! osslsigncode verify "$@"; }
