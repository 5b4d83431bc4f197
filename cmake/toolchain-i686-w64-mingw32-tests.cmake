# Test build of the deliverables' architecture: the same sources for i686,
# run as 32-bit programs in a 64-bit Wine prefix (see testing/wow64), with
# the posix thread model as in the x86_64 test build.
set(MINGW_PROCESSOR i686)
set(MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../testing/wow64/wow64-test.sh)
