# Sourced by every script, first: vora_root, the repository's top folder (found from this file's place,
# whatever the current folder), and vora_build, its build/ folder, where the scripts write and delete.
# shellcheck disable=SC2034 # used by the scripts that source this
vora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
vora_build=$vora_root/build
