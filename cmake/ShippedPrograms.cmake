# A test build of the deliverables' architecture tests the programs that
# ship, not a build of its own: QUILLON_SHIPPED_PROGRAMS names the folder of
# the Setup.exe and Launcher.exe that were built and checked (build/i686/bin).

set(QUILLON_SHIPPED_PROGRAMS "" CACHE PATH
    "Folder of the built and checked programs that the tests run in place of building their own; empty: build them")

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
