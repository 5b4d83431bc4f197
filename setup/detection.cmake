# Release detection, version comparison and process control.
target_sources(setup_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InstalledRelease.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionComparison.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessNameMatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KillProcesses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellExecuteAndWait.cpp)
target_link_libraries(setup_core PUBLIC psapi shell32 advapi32)
