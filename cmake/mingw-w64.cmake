# Cross-compiles for 32-bit Windows with Debian's mingw-w64 toolchain. 32-bit because the program
# reads its instance with GetWindowLongA(GWL_HINSTANCE), which exists only in the 32-bit API.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingw_triple i686-w64-mingw32)
find_program(CMAKE_C_COMPILER ${mingw_triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER ${mingw_triple}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER ${mingw_triple}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
