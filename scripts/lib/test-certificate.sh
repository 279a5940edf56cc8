# Sourced: signing as the release signs (scripts/sign), with a throwaway certificate.
#
#   make_test_certificate DIR NAME   DIR/NAME.pem (the certificate) and DIR/NAME.p12 (with its key,
#                                    the password "test-only"): self-signed for code signing, valid
#                                    for two days
#   sign_for_test EXE DIR            a certificate DIR/signer.* and EXE signed with it into
#                                    DIR/<EXE's name>; EXE stays as it was
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

make_test_certificate() {
  local dir=$1 name=$2
  mkdir -p "$dir"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=VORA $name (test only)" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$dir/$name.key" -out "$dir/$name.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$dir/$name.key" -in "$dir/$name.pem" -out "$dir/$name.p12" \
    -passout pass:test-only
}

sign_for_test() {
  local exe=$1 dir=$2
  make_test_certificate "$dir" signer
  VORA_SIGN_PKCS12="$dir/signer.p12" VORA_SIGN_PASSWORD=test-only VORA_SIGN_TIMESTAMP_URL='' \
    "$vora_root/scripts/sign" "$exe" "$dir/$(basename "$exe")"
}
