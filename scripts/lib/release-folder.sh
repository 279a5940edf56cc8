# Sourced: the guard of the release's output folder (scripts/release DIR), the one folder outside
# build/ that the scripts replace: only when it is empty or holds an earlier release (its BUILDINFO),
# so that a mistyped DIR never deletes someone's files.
#
#   release_folder_replaceable DIR   true when DIR is missing, an empty folder or an earlier release
#   remove_release_folder DIR        deletes DIR (rm -rf, on its own file system only) when it is
#                                    replaceable, checked at that moment; else says why and returns 1
release_folder_replaceable() {
  [ ! -e "$1" ] && [ ! -L "$1" ] && return 0
  [ -d "$1" ] && { [ -z "$(ls -A "$1")" ] || [ -f "$1/BUILDINFO" ]; }
}

remove_release_folder() {
  local dir=${1:?release folder}
  if ! release_folder_replaceable "$dir"; then
    echo "refusing to delete '$dir': it holds files that are not a release" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$dir"
}
