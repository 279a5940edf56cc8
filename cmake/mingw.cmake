# The mingw-w64 cross compilers of one thread model (VORA_MINGW_THREADS, set by mingw-posix.cmake or
# mingw-win32.cmake) for one target (VORA_MINGW_TRIPLET, set by the preset: i686-w64-mingw32 for the
# x86 release build, x86_64-w64-mingw32 for the x64 one). Wine runs the x64 test programs; this
# machine cannot run 32-bit ones (their suite runs in the x86 virtual machine, scripts/x86-vm).
if(NOT VORA_MINGW_TRIPLET MATCHES "^(i686|x86_64)-w64-mingw32$")
  message(FATAL_ERROR "VORA_MINGW_TRIPLET must be i686-w64-mingw32 or x86_64-w64-mingw32, not '${VORA_MINGW_TRIPLET}'")
endif()
# The checks CMake compiles while it configures read this file too, with these two.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORA_MINGW_TRIPLET VORA_MINGW_THREADS)
# The gate itself is built by the gate's own build with the win32 thread model (app/CMakeLists.txt).
set(VORA_GATE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-win32.cmake)

set(CMAKE_SYSTEM_NAME Windows)
if(VORA_MINGW_TRIPLET MATCHES "^i686")
  set(CMAKE_SYSTEM_PROCESSOR x86)
else()
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
set(CMAKE_C_COMPILER ${VORA_MINGW_TRIPLET}-gcc-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${VORA_MINGW_TRIPLET}-g++-${VORA_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${VORA_MINGW_TRIPLET}-windres)
# Archivers that keep the link-time-optimised objects of the gate's libraries usable.
set(CMAKE_C_COMPILER_AR ${VORA_MINGW_TRIPLET}-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_AR ${VORA_MINGW_TRIPLET}-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_C_COMPILER_RANLIB ${VORA_MINGW_TRIPLET}-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_RANLIB ${VORA_MINGW_TRIPLET}-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_FIND_ROOT_PATH /usr/${VORA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
