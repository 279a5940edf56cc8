# Windows x86 (32-bit) release build. This machine cannot run 32-bit programs: its test programs run
# in the x86 virtual machine (scripts/x86-vm).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# Archivers that keep the link-time-optimised objects of the gate's libraries usable.
set(CMAKE_C_COMPILER_AR i686-w64-mingw32-gcc-ar-posix)
set(CMAKE_CXX_COMPILER_AR i686-w64-mingw32-gcc-ar-posix)
set(CMAKE_C_COMPILER_RANLIB i686-w64-mingw32-gcc-ranlib-posix)
set(CMAKE_CXX_COMPILER_RANLIB i686-w64-mingw32-gcc-ranlib-posix)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
