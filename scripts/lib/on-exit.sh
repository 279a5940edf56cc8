# Sourced: on_exit CMD [ARG...] registers a clean-up step. The steps run once, last registered
# first, when the script ends: normally, on a failed command under `set -e`, or on INT, TERM or
# HUP (bash runs no EXIT trap on a signal it does not trap, so each one here ends the script).
# A step that fails does not stop the others; the script keeps its exit status.
#
# Sourcing it again in the same shell (two libraries that both need it) keeps the steps already
# registered. A subshell, whose traps bash resets, that sources it starts a list of its own, run when
# the subshell ends.
if [ "${_on_exit_shell:-}" != "$BASHPID" ]; then
  _on_exit_shell=$BASHPID
  _on_exit_steps=()

  _on_exit_run() {
    local status=$? i
    trap - EXIT INT TERM HUP
    set +e
    for ((i = ${#_on_exit_steps[@]} - 1; i >= 0; i--)); do
      eval "${_on_exit_steps[i]}"
    done
    exit "$status"
  }

  trap _on_exit_run EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
fi

on_exit() { _on_exit_steps+=("$(printf '%q ' "$@")"); }
