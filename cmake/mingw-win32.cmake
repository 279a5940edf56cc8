# Toolchain of the gate's own build (PreInstala.exe alone, in the folder gate/ of a Windows build):
# mingw-w64's win32-thread compilers, whose runtime imports only what Windows XP SP3 and Server 2003
# have (the posix thread library imports functions they lack, and the gate must start there to say
# no). The target is VORA_MINGW_TRIPLET, passed on by the outer build.
set(VORA_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
