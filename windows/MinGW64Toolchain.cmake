# Cross-compiling the Windows x64 plug-in with Debian's mingw-w64 (posix
# thread model: the standard library's threads and mutexes need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TOLVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${TOLVANE_MINGW_TRIPLE}-dlltool)
set(CMAKE_OBJDUMP ${TOLVANE_MINGW_TRIPLE}-objdump)
set(CMAKE_STRIP ${TOLVANE_MINGW_TRIPLE}-strip)
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW_TRIPLE})
# Build tools (python3, swig) come from the build machine, libraries and
# headers from the target's root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
