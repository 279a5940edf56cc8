# Sourced: build_presets PRESET... configures and builds each CMake preset in turn (CMakePresets.json;
# the build folders are build/PRESET), with as many jobs as this machine has cores.
build_presets() {
  local preset
  for preset in "$@"; do
    echo "== build $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
  done
}
