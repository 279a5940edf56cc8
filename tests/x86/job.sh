#!/bin/bash
# The job of the x86 virtual machine (scripts/x86-vm run; staged by scripts/lib/x86-suite.sh): the
# 32-bit release build's PreInstala.exe driven through its end-to-end scenarios; the query module,
# the dataset layer's rules without a server and the gate's throw helpers in 32-bit processes; all
# as 32-bit programs under Debian's Wine, in one boot with the persistent wineserver the VM's init
# started.
#
# The share holds build/ (the win32 build's programs at their places in the build folder) and
# build-root (that folder's path on the host). The test programs name their files by the host's
# paths, so the build folder is put back at that path here. Results go to results/: one
# GoogleTest XML file per program named in results/expected (written first, so that a program
# that ends without its file counts as failed), and a picture of the window at 96 DPI.
#
#   wait-scale (in the share, optional)   how many times longer the driver waits for a program to
#                                         start, draw or answer (VORA_E2E_WAIT_SCALE; default 4)
set -uo pipefail

share=/share
results=$share/results
mkdir -p "$results"

# Which scenarios run here, and which faults of a 32-bit build they show (each tried by planting it):
#  - the status vector's layout (its entries 64-bit where the library's are pointer-sized): the
#    refused login (taken for an accepted one) and the failing detach (the installer started);
#  - exceptions that cannot unwind (the unwind tables cut from the executable, which only the
#    32-bit runtime reads): every scenario whose path throws and catches, the gate ending with 3
#    at the first throw: no client library, refused login, versions refused, failing detach,
#    blank fields, the number value's report;
#  - the registry as a 32-bit process sees it: the hand-over without an instance, the window with
#    one, the Windows version values, all written in the 32-bit view by the 32-bit driver;
#  - errors inside a window procedure: the failing window program, built as the gate is.
# A client call made without stdcall is not seen here: the functions that make the client calls keep
# a frame pointer, whose epilogue undoes the library's extra pop of the arguments, so the gate goes
# on unharmed. The compile-time check of the client declarations against ibase.h catches it.
scenarios=(
  # The show check: no instance (the installer from the gate's folder), an instance (the window).
  'Registry/HandOverWithoutInstance.*'
  'GateScenario.FolderNamedLikeTheInstallerIsNotOpened'
  'Registry/WindowWithInstance.*'
  'GateScenario.WindowShowsTheControlsOfItsTableAt96Dpi'
  # What Windows reads from the executable and shows for it: version details, icon.
  'ExecutableResources.*'
  'GateScenario.CaptionShowsTheProgramIcon'
  # The taskbar button reads the title, owned by the application's own window (the 32-bit build
  # walks the windows through a callback of its calling convention); a hidden start still shows it,
  # a maximised one at its own size, also where the form is given the launcher's command (a desktop
  # hook). (The minimised start is left to the host: in the emulated machine the form is still
  # visible when the scenario first looks behind the minimised button.)
  'Taskbar.TheOnlyButtonReadsTheTitleWhileTheWindowKeepsItsCaption'
  'Start/LauncherShowCommand.*/Hidden'
  'Start/LauncherShowCommand.*/Maximised*'
  'Closing/WaysOfEnding.*/CancelarButton'
  # The application's own window cannot be made (a desktop hook refuses it): the end, with 0 and
  # nothing started, not the runtime's abort.
  'GateScenario.ApplicationWindowRefusedByHookDoubleEndsWithZeroStartingNothing'
  'GateScenario.NumberValueShowsErrorReportThenWindowWaits'
  # Every outcome of the Next check, through the client-library double.
  'Fields/BlankFields.*'
  'NextCheckWithClientDouble.RefusedLoginShowsInvalidUserAndWindowStays'
  'NextCheckWithClientDouble.BothVersionsWrongShowOnlyTheServerMessage'
  'Registry/WindowsRefused.*'
  # Wine told to be Windows XP: the gate starts (its imports all exist there) and says no.
  'NextCheckWithClientDouble.OnWindowsXpTheWindowsMessageThenTheEnd'
  'Registry/WindowsAccepted.*'
  'NextCheckWithClientDouble.FailingDetachAfterAcceptedLoginEndsSilently'
  'ClientLibrary/UnusableClientLibrary.*'
  # Errors inside a window procedure of a program built as the gate is: reported, never let out.
  'FailingWindowProgram.*'
)
filter=$(IFS=:; echo "${scenarios[*]}")

echo "e2e query_module dataset runtime_throw_helpers" >"$results/expected"

root=$(cat "$share/build-root")
mkdir -p "$root"
cp -a "$share/build/." "$root/"

export VORA_E2E_WAIT_SCALE
VORA_E2E_WAIT_SCALE=$(cat "$share/wait-scale" 2>/dev/null || echo 4)
export VORA_SCREENSHOT_DIR='Z:\share\results\screenshots'

# The first Wine program of a boot starts the prefix's system processes: let that happen before
# the first scenario's waits begin.
started=$SECONDS
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
echo "== Wine's first program took $((SECONDS - started)) s"

rc=0
# run NAME PROGRAM [ARGUMENT...]: one test program, its results in results/NAME.xml.
run() {
  local name=$1 program=$2 started=$SECONDS code=0
  shift 2
  echo "== $name: $program $*"
  timeout -k 10 1500 "$WINE" "$program" "$@" "--gtest_output=xml:Z:\\share\\results\\$name.xml" || code=$?
  echo "== $name: exit $code after $((SECONDS - started)) s"
  [ "$code" -eq 0 ] || rc=1
}

run e2e "$root/tests/e2e/e2e_tests.exe" "--gtest_filter=$filter"
run query_module "$root/tests/x86/vm_query_module_tests.exe"
run dataset "$root/tests/x86/vm_dataset_tests.exe"
run runtime_throw_helpers "$root/tests/x86/vm_runtime_throw_helpers_tests.exe"

# A signed copy of the gate, when one was staged, in the build's place: a signature must not stop it
# from starting, drawing its window or reading its own resources.
if [ -f "$share/signed/PreInstala.exe" ]; then
  echo e2e_signed >>"$results/expected"
  cp "$share/signed/PreInstala.exe" "$root/gate/app/PreInstala.exe"
  run e2e_signed "$root/tests/e2e/e2e_tests.exe" \
    '--gtest_filter=GateScenario.WindowShowsTheControlsOfItsTableAt96Dpi:ExecutableResources.*'
fi
exit "$rc"
