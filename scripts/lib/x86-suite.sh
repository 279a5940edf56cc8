# Sourced (after on-exit.sh and test-counts.sh): the 32-bit release build's suite, run in the x86
# virtual machine (scripts/x86-vm). Its results and logs are in ROOT/build/x86-vm.
#
#   start_x86_vm_image ROOT  starts building the VM's image in the background (once per machine,
#                            ~7 min; found at once in its cache afterwards), its output in
#                            ROOT/build/x86-vm-image.log
#   start_x86_suite ROOT [BUILD [SIGNED]]
#                            stages the win32 build's programs (BUILD, default ROOT/build/win32) and
#                            tests/x86/job.sh into the shared folder ROOT/build/x86-vm and boots the
#                            VM once to run them, in the background (after the image, when
#                            start_x86_vm_image started it); SIGNED, a signed copy of the build's
#                            PreInstala.exe, runs one scenario more
#   finish_x86_suite ROOT    waits for the VM and counts the results with test-counts.sh (the line
#                            "x86: N passed, N failed"). An image that cannot be built, a VM that
#                            does not start or a job that reports nothing counts as a failure: the
#                            suite is never skipped.
# Both background steps are stopped if the script ends first.
#
#   VORA_X86_WAIT_SCALE   how many times longer the driver waits for a program to start, draw or
#                         answer inside the VM (default 4)
#   VORA_X86_SECONDS      the VM's time limit (default 1500)

_x86_image_rc= _x86_suite_pid= _x86_suite_started=

start_x86_vm_image() {
  local root=$1
  mkdir -p "$root/build"
  _x86_image_rc=$root/build/x86-vm-image.rc
  rm -f "$_x86_image_rc"
  (
    _x86_child_stopped_with_us
    rc=0
    "$root/scripts/x86-vm" build >"$root/build/x86-vm-image.log" 2>&1 &
    child=$!
    wait "$child" || rc=$?
    echo "$rc" >"$_x86_image_rc"
  ) &
  on_exit _x86_stop $!
}

_x86_stop() { kill "$1" 2>/dev/null; return 0; }

# In a background subshell: a signal that ends it ends its child (scripts/x86-vm, which stops its VM
# or removes its unfinished image) too.
_x86_child_stopped_with_us() {
  child=
  trap '[ -n "$child" ] && kill "$child" 2>/dev/null; exit 143' TERM INT HUP
}

start_x86_suite() {
  local root=$1 build=${2:-$1/build/win32} signed=${3:-} share=$1/build/x86-vm
  _x86_suite_started=$SECONDS
  rm -rf "$share"
  mkdir -p "$share/build" "$share/results"
  [ -z "$signed" ] || install -D "$signed" "$share/signed/PreInstala.exe"
  cp "$root/tests/x86/job.sh" "$share/job.sh"
  echo "$build" >"$share/build-root"
  echo "${VORA_X86_WAIT_SCALE:-4}" >"$share/wait-scale"
  # Every program and library of the build, at its place in the build folder.
  (cd "$build" && find . -name CMakeFiles -prune -o -path ./tests/e2e/work -prune -o \
    -type f \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 cp --parents -t "$share/build")
  (
    _x86_child_stopped_with_us
    rc=0
    if [ -n "$_x86_image_rc" ]; then
      while [ ! -f "$_x86_image_rc" ]; do sleep 2; done
      rc=$(cat "$_x86_image_rc")
    fi
    if [ "$rc" -eq 0 ]; then
      "$root/scripts/x86-vm" run "$share" "${VORA_X86_SECONDS:-1500}" >"$share/run.log" 2>&1 &
      child=$!
      wait "$child" || rc=$?
    else
      echo "the VM's image could not be built (exit $rc); see $root/build/x86-vm-image.log" >"$share/run.log"
      tail -n 20 "$root/build/x86-vm-image.log" >>"$share/run.log" 2>/dev/null || true
    fi
    echo "$rc" >"$share/run.rc"
    echo "$((SECONDS - _x86_suite_started))" >"$share/run.seconds"
  ) &
  _x86_suite_pid=$!
  on_exit _x86_stop "$_x86_suite_pid"
}

finish_x86_suite() {
  local root=$1 share=$1/build/x86-vm rc name file counts passed=0 failed=0 skipped=0
  wait "$_x86_suite_pid" 2>/dev/null || true
  rc=$(cat "$share/run.rc" 2>/dev/null || echo 125)
  echo "== tests x86 (in the x86 virtual machine: $(cat "$share/run.seconds" 2>/dev/null || echo '?') s from staging to power-off)"
  if [ ! -f "$share/results/expected" ]; then
    echo "test: the x86 virtual machine reported nothing (exit $rc); see $share/run.log" >&2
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
      echo "test: the x86 program $name wrote no results; see $share/job.log" >&2
      failed=$((failed + 1))
    fi
  done
  if [ "$rc" -ne 0 ] && [ "$failed" -eq 0 ]; then
    echo "test: the x86 job ended with exit $rc although every result passed; see $share/job.log" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] || grep -a -E '^\[  FAILED  \] .*\(' "$share/job.log" >&2 || true
  count_plain x86 "$passed" "$failed" "$skipped"
}
