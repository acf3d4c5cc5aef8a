# SPDX-License-Identifier: MIT
# The environment of the offscreen tests: the offscreen platform, a runtime folder of their own
# (Qt wants one that only the user can enter) and, in the sanitizer build (CARDLIST_SANITIZE), the
# options of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. See sanitizers.md.
# tests/CMakeLists.txt includes it once for every suite.
#
#   cardlist_test_environment(<test-name>...)
function(cardlist_test_environment)
    foreach(test IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "${test}" folder)
        set(runtime_dir "${CMAKE_CURRENT_BINARY_DIR}/runtime/${folder}")
        file(MAKE_DIRECTORY "${runtime_dir}")
        file(CHMOD "${runtime_dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        set(environment "QT_QPA_PLATFORM=offscreen" "XDG_RUNTIME_DIR=${runtime_dir}")
        if(CARDLIST_SANITIZE)
            list(APPEND environment
                "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
                "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lsan.supp:print_suppressions=0"
                "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()
