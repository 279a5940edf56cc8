# Sourced: remove_under_build PATH deletes PATH (rm -rf) when it lies inside the repository's build/
# folder, and refuses (returns 1, deletes nothing) any other path, build/ itself included: a wrong
# or empty variable must never delete a home folder or a whole disk. Every deletion of the scripts
# goes through it, but for the two that lie elsewhere by design: the release's output folder
# (scripts/release DIR) and the x86 VM's image cache (scripts/x86-vm).
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

remove_under_build() {
  local path build
  path=$(realpath -m -- "${1:?path}")
  build=$(realpath -m -- "$vora_build")
  case "$path" in
    "$build"/?*) rm -rf --one-file-system -- "$path" ;;
    *)
      echo "refusing to delete '$1': it is not inside $build" >&2
      return 1
      ;;
  esac
}
