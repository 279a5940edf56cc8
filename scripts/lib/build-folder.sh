# Sourced: remove_under_build PATH deletes PATH (rm -rf) when it lies inside the repository's build/
# folder, and refuses (returns 1, deletes nothing) any other path, build/ itself included: a wrong
# or empty variable must never delete a home folder or a whole disk.
_build_folder=$(realpath -m "$(dirname "${BASH_SOURCE[0]}")/../../build")

remove_under_build() {
  local path
  path=$(realpath -m -- "${1:?path}")
  case "$path" in
    "$_build_folder"/?*) rm -rf --one-file-system -- "$path" ;;
    *)
      echo "refusing to delete '$1': it is not inside $_build_folder" >&2
      return 1
      ;;
  esac
}
