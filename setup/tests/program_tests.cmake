# Tests of the Setup program: the paths it forms and its application object
# in process, its resources, and the whole installation road with the real
# Setup.exe under Wine.

add_executable(setup_program_tests
    ${CMAKE_CURRENT_LIST_DIR}/ImportPatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallPathsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PakwellAppTest.cpp
    # The application object itself, so the test sees theApp as Setup does.
    ${PROJECT_SOURCE_DIR}/setup/PakwellApp.cpp)
target_link_libraries(setup_program_tests PRIVATE setup_core testing_files GTest::gtest_main test_settings)
add_wine_test(setup_program_tests setup_program_tests)

# Resources, read back from the x86_64 Setup.exe beside the test and from
# the i686 deliverable.
set(QUILLON_DELIVERABLE_DIR ${PROJECT_SOURCE_DIR}/build/i686/bin CACHE PATH
    "Folder of the i686 deliverables whose resources the tests read")
string(REPLACE "/" "\\" deliverable_setup "Z:${QUILLON_DELIVERABLE_DIR}/Setup.exe")
add_executable(setup_resource_tests ${CMAKE_CURRENT_LIST_DIR}/SetupResourceTest.cpp)
target_link_libraries(setup_resource_tests PRIVATE testing_files GTest::gtest_main test_settings version)
add_dependencies(setup_resource_tests Setup)
add_wine_test(setup_resource_tests setup_resource_tests)
set_property(TEST setup_resource_tests APPEND PROPERTY ENVIRONMENT "SETUP_DELIVERABLE=${deliverable_setup}")

# The Windows Installer packages of the road, built from their sources: the
# earlier MSI-based release (with the stand-in as its tray program) and the
# new package, both for the test build's architecture, as the release of
# that bitness would be: a 32-bit package installs into Program Files (x86)
# and registers in the 32-bit registry view.
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(package_bitness -a x64 -D ProgramFilesFolder=ProgramFiles64Folder -D Win64=yes)
else()
    set(package_bitness -D ProgramFilesFolder=ProgramFilesFolder -D Win64=no)
endif()
set(packages ${CMAKE_CURRENT_LIST_DIR}/packages)
# wixl takes the files it packs by relative names only, so they are staged.
set(stage ${CMAKE_CURRENT_BINARY_DIR}/packages)
file(MAKE_DIRECTORY ${stage})
set(earlier_msi ${CMAKE_BINARY_DIR}/bin/EarlierMsiRelease.msi)
set(new_msi ${CMAKE_BINARY_DIR}/bin/NewPackage.msi)
add_custom_command(
    OUTPUT ${earlier_msi}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:stand_in> ${stage}/Quillon.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${packages}/ReleaseNotes.txt ${stage}/ReleaseNotes.txt
    COMMAND ${WIXL} ${package_bitness} -D Version=2.0.4 -D TrayProgram=Quillon.exe -D ReleaseNotes=ReleaseNotes.txt
            -o ${earlier_msi} ${packages}/EarlierMsiRelease.wxs
    WORKING_DIRECTORY ${stage}
    DEPENDS ${packages}/EarlierMsiRelease.wxs ${packages}/ReleaseNotes.txt stand_in
    COMMENT "Building the earlier MSI-based release"
    VERBATIM)
add_custom_command(
    OUTPUT ${new_msi}
    COMMAND ${CMAKE_COMMAND} -E copy ${packages}/Installed.txt ${stage}/Installed.txt
    COMMAND ${WIXL} ${package_bitness} -D InstalledText=Installed.txt -o ${new_msi} ${packages}/NewPackage.wxs
    # A component that installs only without a user interface.
    COMMAND ${MSIBUILD} ${new_msi} -q "UPDATE Component SET Condition = 'UILevel = 2' WHERE Component = 'SilentOnly'"
    WORKING_DIRECTORY ${stage}
    DEPENDS ${packages}/NewPackage.wxs ${packages}/Installed.txt
    COMMENT "Building the new package"
    VERBATIM)
add_custom_target(setup_road_packages ALL DEPENDS ${earlier_msi} ${new_msi})

# What the road tests and the road tool share: the machine's state, the
# earlier releases, and runs of Setup.
add_library(setup_road_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/road/MachineState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/road/EarlierRelease.cpp
    ${CMAKE_CURRENT_LIST_DIR}/road/SetupRun.cpp)
target_include_directories(setup_road_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/road)
target_link_libraries(setup_road_support PUBLIC testing_files testing_support stand_in_control test_settings
    ole32 oleaut32 shell32 shlwapi uuid)

add_executable(package_probe WIN32 ${CMAKE_CURRENT_LIST_DIR}/road/PackageProbe.cpp)
target_link_libraries(package_probe PRIVATE testing_files test_settings shell32)
target_link_options(package_probe PRIVATE -municode)

add_executable(setup_road_tests ${CMAKE_CURRENT_LIST_DIR}/road/SetupRoadTest.cpp)
target_link_libraries(setup_road_tests PRIVATE setup_road_support GTest::gtest_main)
add_dependencies(setup_road_tests Setup package_probe stand_in setup_road_packages)
# Each group of the road in a fresh prefix of its own.
add_wine_test(setup_road_no_release setup_road_tests
    ARGS --gtest_filter=Entries/NoUsableRelease.*:Tails/CommandLineTail.*:SetupRoad.MissingPackage*)
add_wine_test(setup_road_installshield setup_road_tests ARGS --gtest_filter=Releases/InstallShieldBased.*)
add_wine_test(setup_road_msi setup_road_tests ARGS --gtest_filter=SetupRoad.Msi*)
add_wine_test(setup_road_new_package setup_road_tests ARGS --gtest_filter=Starts/NewPackage.*)

add_executable(road_tool ${CMAKE_CURRENT_LIST_DIR}/road/RoadTool.cpp)
target_link_libraries(road_tool PRIVATE setup_road_support)
target_link_options(road_tool PRIVATE -municode)
add_dependencies(road_tool Setup stand_in setup_road_packages)
