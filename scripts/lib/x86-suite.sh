# Sourced: the 32-bit release build's suite, run in the x86 virtual machine (scripts/x86-vm).
#
#   start_x86_vm_image ROOT   starts building the VM's image in the background (once per machine,
#                             ~7 min; found at once in its cache afterwards), its output in
#                             ROOT/build/x86-vm-image.log; stopped if the script ends first
#   run_x86_suite ROOT    waits for the image, stages the win32 build's programs and tests/x86/job.sh into a shared
#                         folder (ROOT/build/x86-vm), boots the VM once to run them, and counts
#                         the results with test-counts.sh (the line "x86: N passed, N failed").
#                         A VM that cannot be built or started, or a job that reports nothing,
#                         counts as a failure: the suite is never skipped.
#
#   VORA_X86_WAIT_SCALE   how many times longer the driver waits for a program to start, draw or
#                         answer inside the VM (default 4)
#   VORA_X86_SECONDS      the VM's time limit (default 1500)

_x86_vm_image_pid=

start_x86_vm_image() {
  local root=$1
  mkdir -p "$root/build"
  "$root/scripts/x86-vm" build >"$root/build/x86-vm-image.log" 2>&1 &
  _x86_vm_image_pid=$!
  on_exit _stop_x86_vm_image
}

_stop_x86_vm_image() {
  [ -n "$_x86_vm_image_pid" ] && kill "$_x86_vm_image_pid" 2>/dev/null
  return 0
}

run_x86_suite() {
  local root=$1 build=$1/build/win32 share=$1/build/x86-vm started=$SECONDS rc=0
  local name file counts passed=0 failed=0 skipped=0
  echo "== tests x86 (in the x86 virtual machine)"
  if [ -n "$_x86_vm_image_pid" ]; then
    wait "$_x86_vm_image_pid" || rc=$?
    _x86_vm_image_pid=
    if [ "$rc" -ne 0 ]; then
      echo "test: the x86 virtual machine's image could not be built; see $root/build/x86-vm-image.log" >&2
      tail -n 20 "$root/build/x86-vm-image.log" >&2
      count_plain x86 0 1
      return
    fi
  fi
  rm -rf "$share"
  mkdir -p "$share/build" "$share/results"
  cp "$root/tests/x86/job.sh" "$share/job.sh"
  echo "$build" >"$share/build-root"
  echo "${VORA_X86_WAIT_SCALE:-4}" >"$share/wait-scale"
  # Every program and library of the build, at its place in the build folder.
  (cd "$build" && find . -name CMakeFiles -prune -o -path ./tests/e2e/work -prune -o \
    -type f \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 cp --parents -t "$share/build")

  "$root/scripts/x86-vm" run "$share" "${VORA_X86_SECONDS:-1500}" >"$share/run.log" 2>&1 || rc=$?
  if [ ! -f "$share/results/expected" ]; then
    echo "test: the x86 virtual machine reported nothing (x86-vm run: exit $rc); see $share/run.log" >&2
    tail -n 20 "$share/run.log" >&2
    count_plain x86 0 1
    return
  fi
  for name in $(cat "$share/results/expected"); do
    file=$share/results/$name.xml
    if [ -f "$file" ] && counts=$("$_test_counts_lib/junit-counts" "$file"); then
      # shellcheck disable=SC2086 # three numbers
      set -- $counts
      passed=$((passed + $1)) failed=$((failed + $2)) skipped=$((skipped + $3))
    else
      echo "test: x86 program $name wrote no results; see $share/job.log" >&2
      failed=$((failed + 1))
    fi
  done
  if [ "$rc" -ne 0 ] && [ "$failed" -eq 0 ]; then
    echo "test: the x86 job ended with exit $rc although every result passed; see $share/job.log" >&2
    failed=1
  fi
  if [ "$failed" -gt 0 ]; then
    grep -a -E '^\[  FAILED  \]|Failure$' "$share/job.log" | head -n 40 >&2 || true
  fi
  echo "== x86 suite took $((SECONDS - started)) s"
  count_plain x86 "$passed" "$failed" "$skipped"
}
