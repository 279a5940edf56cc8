# Toolchain of the Windows builds (the presets win32 and win64): mingw-w64's posix-thread compilers,
# which the test programs need (GoogleTest uses threads). The target is VORA_MINGW_TRIPLET.
set(VORA_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
