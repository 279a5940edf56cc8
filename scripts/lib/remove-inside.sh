# Sourced: remove_inside FOLDER PATH deletes PATH (rm -rf, on its own file system only) when it lies
# inside FOLDER, and refuses (returns 1, deletes nothing) any other path, FOLDER itself included: a
# wrong or empty variable must never delete a home folder or a whole disk. Both are resolved first
# (links, "..", a trailing "/"), so a link inside FOLDER that leads elsewhere is refused too. The
# check is made at the moment of deletion. The guards of the folders where the scripts delete use it:
# remove_under_build (build-folder.sh) and that of the x86 VM's image cache (scripts/x86-vm).
remove_inside() {
  local folder path
  folder=$(realpath -m -- "${1:?folder}")
  path=$(realpath -m -- "${2:?path}")
  case "$path" in
    "$folder"/?*) rm -rf --one-file-system -- "$path" ;;
    *)
      echo "refusing to delete '$2': it is not inside $folder" >&2
      return 1
      ;;
  esac
}
