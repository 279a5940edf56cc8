# Sourced: the Debian packages a script needs.
#
#   missing_packages PKG...   prints those of PKG that are not installed, one a line
#   install_packages PKG...   installs those that are missing (nothing, and no apt-get update, when
#                             none is); waits for another apt run rather than failing on its lock, and
#                             tries apt-get update again for a while when the archive does not answer
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_packages() {
  local missing tries
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "installing ${missing[*]}" >&2
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=1800)
  for tries in $(seq 1 30); do
    "${apt[@]}" update >/dev/null 2>&1 && break
    [ "$tries" -eq 30 ] && { echo "apt-get update failed" >&2; return 1; }
    sleep 10
  done
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
}
