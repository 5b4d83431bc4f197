# Folder tree removal, ownership and access repair, and the removal of an
# InstallShield-based release, on real trees, shortcuts, keys and tasks.
add_library(removal_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/HostLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerTasks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScratchFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShortcutFiles.cpp)
target_include_directories(removal_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(removal_test_support PUBLIC testing_files test_settings PRIVATE ole32 oleaut32 uuid)

add_executable(folder_removal_tests
    ${CMAKE_CURRENT_LIST_DIR}/FolderRemovalTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportPatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OwnershipAndAccessTest.cpp)
target_link_libraries(folder_removal_tests PRIVATE setup_core removal_test_support testing_support GTest::gtest_main)
add_wine_test(folder_removal_tests folder_removal_tests)

add_executable(install_shield_removal_tests
    ${CMAKE_CURRENT_LIST_DIR}/InstallShieldRemovalTest.cpp)
target_link_libraries(install_shield_removal_tests PRIVATE setup_core removal_test_support testing_support GTest::gtest_main)
add_wine_test(install_shield_removal_tests install_shield_removal_tests ARGS --gtest_filter=-*WindowsXp*)
add_wine_test(install_shield_removal_tests_winxp install_shield_removal_tests WINVER winxp ARGS --gtest_filter=*WindowsXp*)

# Not a test: scripts/bench-remove-folder.sh runs it.
add_executable(remove_folder_benchmark ${CMAKE_CURRENT_LIST_DIR}/RemoveFolderBenchmark.cpp)
target_link_libraries(remove_folder_benchmark PRIVATE setup_core test_settings)
target_link_options(remove_folder_benchmark PRIVATE -municode)
