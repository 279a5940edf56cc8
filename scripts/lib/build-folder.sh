# Sourced: remove_under_build PATH deletes PATH (a folder or a file) when it lies inside the
# repository's build/ folder, and refuses (returns 1, deletes nothing) any other path, build/ itself
# included (remove-inside.sh). Every deletion of the scripts goes through it, but for the two that
# lie elsewhere by design, each through a guard of its own: the release's output folder
# (scripts/release DIR) and the x86 VM's image cache (scripts/x86-vm).
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
source "$vora_root/scripts/lib/remove-inside.sh"

remove_under_build() { remove_inside "$vora_build" "${1:?path}"; }
