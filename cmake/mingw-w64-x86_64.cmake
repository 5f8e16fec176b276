# Cross build of the core, the command line and their tests for 64-bit Windows with Debian's
# MinGW-w64 (posix threads): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The MinGW sysroot, the libraries that scripts/windows-deps.sh builds (-DVZI_WINDOWS_DEPS) and
# Qt for Windows from scripts/windows-qt.sh (-DVZI_WINDOWS_QT), whose moc, rcc and uic are the
# host's (-DQT_HOST_PATH=/usr).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VZI_WINDOWS_DEPS} ${VZI_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own C99 printf family instead of msvcrt's, which knows no %zu.
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")

# How the C++ runtime is linked is chosen per program (CMakeLists.txt: VZI_SHARED_RUNTIME).

# Tests and test discovery run the executables under Wine, quietly, in a prefix of the build's
# own (made on first use), so no user's Wine set-up is touched; its C: drive is the tests' own
# too, so its root serves the test of a build at a drive root.
find_program(VZI_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VZI_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix VZI_TEST_DRIVE_ROOT=C:/
        ${VZI_WINE})
endif()
