# Windows x64 build; Wine runs its test programs.
# The thread model of the mingw-w64 compilers: posix for the test programs (GoogleTest needs its
# threads), win32 for the gate itself (mingw-x86_64-gate.cmake): the posix thread library imports
# functions that Windows XP and Server 2003 lack, and the gate must start there to say no.
if(NOT VORA_MINGW_THREADS)
  set(VORA_MINGW_THREADS posix)
endif()
set(VORA_GATE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64-gate.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-${VORA_MINGW_THREADS})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Archivers that keep the link-time-optimised objects of the gate's libraries usable.
set(CMAKE_C_COMPILER_AR x86_64-w64-mingw32-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_AR x86_64-w64-mingw32-gcc-ar-${VORA_MINGW_THREADS})
set(CMAKE_C_COMPILER_RANLIB x86_64-w64-mingw32-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER_RANLIB x86_64-w64-mingw32-gcc-ranlib-${VORA_MINGW_THREADS})
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
