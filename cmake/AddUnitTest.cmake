# add_unit_test(NAME name SOURCES ... LIBS ... [GUI] [TIMEOUT seconds])
#
# Builds one test executable and registers it with CTest. GUI tests run on
# the offscreen platform so they need no display. Every test runs with the
# sanitizer options of the project and its leak suppressions.
function(add_unit_test)
    cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    _skyloom_test_properties(${T_NAME} "${T_GUI}" "${T_TIMEOUT}")
endfunction()

# add_script_test(NAME name SCRIPT file [ARGS ...] [TIMEOUT seconds])
#
# Registers a bash script as a test, for what is best driven from a shell:
# git, the bash completion, the installed files. It runs like a unit test.
function(add_script_test)
    cmake_parse_arguments(T "" "NAME;SCRIPT;TIMEOUT" "ARGS" ${ARGN})
    find_program(SKYLOOM_BASH bash REQUIRED)
    add_test(NAME ${T_NAME} COMMAND ${SKYLOOM_BASH} ${T_SCRIPT} ${T_ARGS})
    _skyloom_test_properties(${T_NAME} FALSE "${T_TIMEOUT}")
endfunction()

function(_skyloom_test_properties name gui timeout)
    set(env
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        # Each test's own, so that copies of unsaved work never meet the
        # user's or another test's.
        "XDG_STATE_HOME=${CMAKE_BINARY_DIR}/tests/state/${name}")
    if(gui)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT timeout)
        set(timeout 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()
