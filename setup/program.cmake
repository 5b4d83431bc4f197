# The Setup program: its application object, the paths it forms and its
# resources (manifest, version, and an icon drawn at build time).
target_sources(setup_core PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/InstallPaths.cpp)

set(SETUP_ICON ${CMAKE_CURRENT_BINARY_DIR}/res/Setup.ico)
add_custom_command(
    OUTPUT ${SETUP_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/res
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/res/make-icon.sh ${SETUP_ICON}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/make-icon.sh
    COMMENT "Drawing Setup's icon"
    VERBATIM)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/res/Setup.rc PROPERTIES
    OBJECT_DEPENDS "${SETUP_ICON};${CMAKE_CURRENT_SOURCE_DIR}/res/Setup.manifest")

if(QUILLON_SHIPPED_PROGRAMS)
    # The tests of this build run the shipped Setup.exe.
    add_shipped_program(Setup)
else()
    add_executable(Setup WIN32
        ${CMAKE_CURRENT_SOURCE_DIR}/PakwellApp.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/res/Setup.rc)
    target_include_directories(Setup PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/res)
    target_link_libraries(Setup PRIVATE setup_core framework_entry program_settings)
    set_target_properties(Setup PROPERTIES OUTPUT_NAME Setup)
endif()
