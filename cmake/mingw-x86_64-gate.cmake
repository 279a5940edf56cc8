# The gate's own build (PreInstala.exe alone), made by the win64 build in its folder gate/: the
# win32-thread compilers, whose runtime imports only what Windows XP SP3 and Server 2003 have.
set(VORA_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
