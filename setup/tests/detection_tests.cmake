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

# Not a test: scripts/bench-shell-execute-wait.sh runs it.
add_executable(shell_execute_and_wait_benchmark ${CMAKE_CURRENT_LIST_DIR}/ShellExecuteAndWaitBenchmark.cpp)
target_link_libraries(shell_execute_and_wait_benchmark PRIVATE setup_core stand_in_control test_settings)
target_link_options(shell_execute_and_wait_benchmark PRIVATE -municode)
