# Sourced: make_test_locales DIR builds the regional settings the locale tests point LOCPATH at
# (pt_BR and en_US, UTF-8; Russian and Greek, whose code pages lack the window's accented letters)
# into DIR, once: only C.UTF-8 exists on a new machine.
make_test_locales() {
  local dir=$1 locale
  echo "== locales"
  mkdir -p "$dir"
  for locale in pt_BR en_US ru_RU el_GR; do
    [ -d "$dir/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$dir/$locale.UTF-8"
  done
}
