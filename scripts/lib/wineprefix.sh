# Sourced after wine-env.sh: make_wineprefix DIR makes a private Wine prefix there (once; a finished
# prefix is kept and reused; wineprefix-fill.sh says what it holds) and exports WINEPREFIX. Wine's
# output goes to DIR.log. DIR must lie inside the repository's build/ folder: an unfinished prefix
# there is deleted.
source "$(dirname "${BASH_SOURCE[0]}")/build-folder.sh"
source "$vora_root/scripts/lib/wineprefix-fill.sh"

make_wineprefix() {
  export WINEPREFIX=$1
  [ -f "$WINEPREFIX/.vora-ready" ] && return 0
  remove_under_build "$WINEPREFIX" || return 1
  fill_wineprefix >"$WINEPREFIX.log" 2>&1 || {
    tail -n 20 "$WINEPREFIX.log" >&2
    return 1
  }
}

# A Unix path as Wine sees it (drive Z: maps the root).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
