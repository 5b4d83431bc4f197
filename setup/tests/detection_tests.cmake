# Trace line, release detection, version comparison and list matching.
add_executable(setup_detection_tests
    ${CMAKE_CURRENT_LIST_DIR}/DebugTraceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportPatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionComparisonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstalledReleaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessNameMatchTest.cpp)
target_link_libraries(setup_detection_tests PRIVATE setup_core testing_support GTest::gtest_main)
add_wine_test(setup_detection_tests setup_detection_tests)

# Process control against stand-in programs.
add_executable(setup_process_tests
    ${CMAKE_CURRENT_LIST_DIR}/ImportPatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KillProcessesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellExecuteAndWaitTest.cpp)
target_link_libraries(setup_process_tests PRIVATE setup_core stand_in_control testing_files testing_support
    GTest::gtest_main)
add_wine_test(setup_process_tests setup_process_tests)
