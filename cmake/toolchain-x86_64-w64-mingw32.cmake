# Test builds: the same sources for x86_64, run under 64-bit Wine. The posix
# thread model gives GoogleTest its std::mutex; winpthread is linked
# statically like the rest of the runtime.
set(MINGW_PROCESSOR x86_64)
set(MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# ctest runs every test program through Wine in a prefix of its own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../testing/wine/wine-test.sh)
