# Sourced: how a script tells its user what happens and why it stops, on standard error, each line
# under the script's name (say_name; by default the name of the script's file).
#
#   say TEXT...   prints "NAME: TEXT"
#   die TEXT...   says TEXT and ends the script with exit code 1
#
# The exit codes of the scripts: a script that cannot go on says why and ends with 1 (die); 2 is
# kept for a wrong command line (the script prints its usage). A command that fails under set -e
# ends a script with that command's own code; scripts/x86-vm run passes on its job's.
say_name=${say_name:-${0##*/}}

say() { echo "$say_name: $*" >&2; }

die() {
  say "$@"
  exit 1
}
