# Sourced (after on-exit.sh and test-counts.sh): the 32-bit release build's suite, run in the x86
# virtual machine (scripts/x86-vm). Its results and logs are in build/x86-vm. Three phases:
#
#   start_x86_vm_image       image: builds the VM's image in the background (once per machine,
#                            ~7 min; found at once in its cache afterwards), its output in
#                            build/x86-vm-image.log
#   start_x86_suite [BUILD [SIGNED]]
#                            stage and boot: copies the win32 build's programs (BUILD, default
#                            build/win32) and tests/x86/job.sh into the shared folder build/x86-vm,
#                            then, in the background, waits for the image (when start_x86_vm_image
#                            started it) and boots the VM once to run them; SIGNED, a signed copy of
#                            the build's PreInstala.exe, runs one scenario more
#   finish_x86_suite         count: waits for the boot and counts the results as one suite, "x86: N
#                            passed, N failed" (count_junit of test-counts.sh). An image that cannot be
#                            built, a VM that does not start or a job that reports nothing counts as a
#                            failure: the suite is never skipped.
#
# Every wait has a time limit, and both background steps are stopped if the script ends first.
#
#   VORA_X86_WAIT_SCALE     how many times longer the driver waits for a program to start, draw or
#                           answer inside the VM (default 4)
#   VORA_X86_SECONDS        the VM's time limit (default 1500)
#   VORA_X86_IMAGE_SECONDS  the image build's time limit (default 5400)
source "$(dirname "${BASH_SOURCE[0]}")/build-folder.sh"
source "$vora_root/scripts/lib/wait-until.sh"
_x86_share=$vora_build/x86-vm

_x86_image_pid='' _x86_image_rc='' _x86_suite_pid='' _x86_suite_started=''

start_x86_vm_image() {
  mkdir -p "$vora_build"
  _x86_image_rc=$vora_build/x86-vm-image.rc
  remove_under_build "$_x86_image_rc"
  _x86_in_background "$_x86_image_rc" "$vora_build/x86-vm-image.log" \
    _x86_child timeout "${VORA_X86_IMAGE_SECONDS:-5400}" "$vora_root/scripts/x86-vm" build
  _x86_image_pid=$!
}

start_x86_suite() {
  local build=${1:-$vora_build/win32} signed=${2:-}
  _x86_suite_started=$SECONDS
  _x86_stage "$build" "$_x86_share" "$vora_root/tests/x86/job.sh"
  [ -z "$signed" ] || install -D "$signed" "$_x86_share/signed/PreInstala.exe"
  _x86_in_background "$_x86_share/run.rc" "$_x86_share/run.log" _x86_boot "$_x86_share"
  _x86_suite_pid=$!
}

finish_x86_suite() {
  local share=$_x86_share rc name files=()
  # Bounded: the image wait, the VM and the wait for another VM each have their limits.
  wait "$_x86_suite_pid" 2>/dev/null || true
  rc=$(cat "$share/run.rc" 2>/dev/null || echo 125)
  echo "== tests x86 (in the x86 virtual machine: $(cat "$share/run.seconds" 2>/dev/null || echo '?') s from staging to power-off)"
  # One results file per program the job named (results/expected, written first): a program that
  # wrote none, or a job that named none, counts as a failure.
  if [ ! -f "$share/results/expected" ]; then
    echo "test: the x86 virtual machine reported nothing (exit $rc); see $share/run.log" >&2
    tail -n 20 "$share/run.log" >&2 2>/dev/null || true
    files=("$share/results/expected")
  else
    for name in $(cat "$share/results/expected"); do files+=("$share/results/$name.xml"); done
    if [ "$rc" -ne 0 ]; then
      echo "test: the x86 job ended with exit $rc; see $share/job.log" >&2
      grep -a -E '^\[  FAILED  \] .*\(' "$share/job.log" >&2 2>/dev/null || true
      # A job that failed although each program's results passed still fails the suite.
      files+=("$share/results/job-exit-$rc")
    fi
  fi
  count_junit x86 "${files[@]}"
}

# _x86_in_background RC_FILE LOG CMD...: CMD in a background subshell with its output in LOG and
# its exit code written to RC_FILE; the subshell is stopped when the script ends first. $! is its pid.
_x86_in_background() {
  local rc_file=$1 log=$2
  shift 2
  (
    rc=0
    "$@" >"$log" 2>&1 || rc=$?
    echo "$rc" >"$rc_file"
  ) &
  on_exit _x86_stop $!
}

# _x86_child CMD...: CMD as a child process that a TERM of this subshell ends too (scripts/x86-vm
# then stops its VM or removes its unfinished image); a subshell's own end would leave it running.
_x86_child() {
  local rc=0
  "$@" &
  _x86_child_pid=$!
  trap 'kill "$_x86_child_pid" 2>/dev/null; exit 143' TERM INT HUP
  wait "$_x86_child_pid" || rc=$?
  trap - TERM INT HUP
  return "$rc"
}

_x86_stop() { kill "$1" 2>/dev/null; return 0; }

# _x86_stage BUILD SHARE JOB: the shared folder: the job, its settings and every program and library
# of the build at its place in the build folder.
_x86_stage() {
  local build=$1 share=$2 job=$3
  remove_under_build "$share"
  mkdir -p "$share/build" "$share/results"
  cp "$job" "$share/job.sh"
  echo "$build" >"$share/build-root"
  echo "${VORA_X86_WAIT_SCALE:-4}" >"$share/wait-scale"
  (cd "$build" && find . -name CMakeFiles -prune -o -path ./tests/e2e/work -prune -o \
    -type f \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 -r cp --parents -t "$share/build")
}

# _x86_boot SHARE (in the background): the VM's exit code, after the image is ready.
_x86_boot() {
  local share=$1 rc=0
  rc=$(_x86_wait_for_image)
  if [ "$rc" -eq 0 ]; then
    _x86_child "$vora_root/scripts/x86-vm" run "$share" "${VORA_X86_SECONDS:-1500}" || rc=$?
  else
    echo "the VM's image could not be built (exit $rc); see $vora_build/x86-vm-image.log"
    tail -n 20 "$vora_build/x86-vm-image.log" 2>/dev/null || true
  fi
  echo "$((SECONDS - _x86_suite_started))" >"$share/run.seconds"
  return "$rc"
}

# The image build's exit code: 0 at once when this script did not start one (scripts/x86-vm run
# builds it then); 125 when its builder ended without one or outlived its time limit.
_x86_wait_for_image() {
  [ -n "$_x86_image_rc" ] || { echo 0; return; }
  wait_until --quiet --every 2 "$((${VORA_X86_IMAGE_SECONDS:-5400} + 60))" "the image build's result" \
    _x86_image_settled || true
  cat "$_x86_image_rc" 2>/dev/null || echo 125
}

# Whether the image build has written its exit code, or its builder is gone without.
_x86_image_settled() { [ -f "$_x86_image_rc" ] || ! kill -0 "$_x86_image_pid" 2>/dev/null; }
