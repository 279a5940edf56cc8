# Sourced (after test-counts.sh): the release executable is the same bytes whatever folder it is
# built in, as the release command promises.
#
#   check_reproducible ROOT   links the x86 PreInstala.exe of ROOT/build/win32 again, and builds it
#                             from a copy of the sources in another folder (ROOT/build/reproducible),
#                             both with the commit's date as SOURCE_DATE_EPOCH, and counts on the line
#                             "reproducible: N passed, N failed" whether the two are byte for byte
#                             the same and whether neither folder's path is written in them.
#                             Only the gate is built in the copy, not the tests.
check_reproducible() {
  local root=$1 here=$1/build/win32 copy=$1/build/reproducible passed=0 failed=0 epoch
  echo "== reproducible"
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
  rm -rf "$copy"
  mkdir -p "$copy/source"
  # The sources as they are in the work tree (committed or not), without build folders.
  (cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -c --ignore-failed-read) |
    tar -x -C "$copy/source"
  rm -f "$here/gate/app/PreInstala.exe"
  for source in "$root" "$copy/source"; do
    (cd "$source" && SOURCE_DATE_EPOCH=$epoch cmake --preset win32 >/dev/null &&
      SOURCE_DATE_EPOCH=$epoch cmake --build --preset win32 --target PreInstala -j "$(nproc)" >"$copy/build.log" 2>&1) ||
      { echo "reproducible: the build in $source failed; see $copy/build.log" >&2; tail -n 20 "$copy/build.log" >&2; }
  done

  if cmp "$here/gate/app/PreInstala.exe" "$copy/source/build/win32/gate/app/PreInstala.exe"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "reproducible: PreInstala.exe differs between $here and $copy/source/build/win32" >&2
  fi
  if grep -a -l -F -e "$root/" -e "$copy/" "$here/gate/app/PreInstala.exe" "$copy/source/build/win32/gate/app/PreInstala.exe" >&2; then
    failed=$((failed + 1))
    echo "reproducible: a build folder's path is written in the executables above" >&2
  else
    passed=$((passed + 1))
  fi
  count_plain reproducible "$passed" "$failed"
}
