# Where the programs that ship are: QUILLON_SHIPPED_PROGRAMS names the
# folder of the Setup.exe and Launcher.exe that the deliverables build made
# and the deliverables check passed (build/i686/bin in both test presets).
#
# A test build of the deliverables' architecture tests those very programs,
# not a build of its own (QUILLON_TAKES_SHIPPED_PROGRAMS). The x86_64 test
# build builds its own, and its resource test reads the shipped Setup.exe
# as well (setup/program/tests/SetupResourceTest.cpp).

set(QUILLON_SHIPPED_PROGRAMS "" CACHE PATH
    "Folder of the built and checked programs that ship (build/i686/bin); empty: none")

if(QUILLON_SHIPPED_PROGRAMS AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(QUILLON_TAKES_SHIPPED_PROGRAMS ON)
else()
    set(QUILLON_TAKES_SHIPPED_PROGRAMS OFF)
endif()

# add_shipped_program(<name>)
#   The target <name> puts <name>.exe from QUILLON_SHIPPED_PROGRAMS into the
#   build's bin folder, where the tests look for it, and takes it again
#   whenever it changes. A missing program stops the build.
function(add_shipped_program name)
    set(shipped ${QUILLON_SHIPPED_PROGRAMS}/${name}.exe)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.exe)
    add_custom_command(
        OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${shipped} ${copy}
        DEPENDS ${shipped}
        COMMENT "Taking the shipped ${name}.exe from ${QUILLON_SHIPPED_PROGRAMS}"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${copy})
endfunction()
