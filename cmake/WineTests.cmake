# ctest starts each test program through the toolchain's emulator, which
# gives it a Wine prefix of its own: testing/wine/wine-test.sh runs the
# x86_64 build under 64-bit Wine, in a copy of a template prefix that the
# first test run creates with wineboot; testing/wow64/wow64-test.sh runs
# the i686 build as 32-bit programs in a 64-bit prefix (WoW64), on an
# overlay of the template prefix of that environment.

set(WINE_TEST_TEMPLATE ${CMAKE_BINARY_DIR}/wine-template)

# add_wine_test(<name> <target> [WINVER <version>] [ARGS <args>...])
#   WINVER makes Wine report that Windows version to <target>'s file name
#   (for instance winxp), set in the test's prefix before the program starts.
function(add_wine_test name target)
    cmake_parse_arguments(WT "" "WINVER" "ARGS" ${ARGN})
    add_test(NAME ${name} COMMAND ${target} ${WT_ARGS})
    set(env "WINE_TEST_TEMPLATE=${WINE_TEST_TEMPLATE}")
    if(WT_WINVER)
        list(APPEND env "WINE_TEST_WINVER=${WT_WINVER}")
    endif()
    # A program that dies under Wine can still end with exit code 0, so a
    # run passes only when GoogleTest says that at least one test passed and
    # none failed.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600
        PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [1-9][0-9]* tests?\\."
        FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endfunction()
