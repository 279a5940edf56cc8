# Windows x86 (32-bit) release build. This machine cannot run 32-bit programs: its test programs run
# in the x86 virtual machine (scripts/x86-vm).
# The thread model of the mingw-w64 compilers: posix for the test programs (GoogleTest needs its
# threads), win32 for the gate itself (mingw-i686-gate.cmake): the posix thread library imports
# functions that Windows XP and Server 2003 lack, and the gate must start there to say no.
if(NOT VORA_MINGW_THREADS)
  set(VORA_MINGW_THREADS posix)
endif()
set(VORA_GATE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-i686-gate.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${VORA_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# Archivers that keep the link-time-optimised objects of the gate's libraries usable.
set(CMAKE_C_COMPILER_AR i686-w64-mingw32-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_AR i686-w64-mingw32-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_C_COMPILER_RANLIB i686-w64-mingw32-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_RANLIB i686-w64-mingw32-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
