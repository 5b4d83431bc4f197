# Deliverables: 32-bit Windows programs built with mingw-w64.
set(MINGW_PROCESSOR i686)
set(MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
