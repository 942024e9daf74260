# Shared build helpers.

# Adds every direct child folder of each given folder that holds a CMakeLists.txt,
# and the folder itself when it has one of its own.
function(dravel_add_subdirectories)
    foreach(parent ${ARGN})
        set(base ${CMAKE_CURRENT_SOURCE_DIR}/${parent})
        if(NOT IS_DIRECTORY ${base})
            continue()
        endif()
        if(EXISTS ${base}/CMakeLists.txt)
            add_subdirectory(${parent})
            continue()
        endif()
        file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true ${base}/*)
        list(SORT children)
        foreach(child ${children})
            if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
                add_subdirectory(${child})
            endif()
        endforeach()
    endforeach()
endfunction()

if(DRAVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unity build includes each source into a generated one, so GCC takes
    # every class of a source for a header's and warns about each that uses the
    # source's anonymous namespace; within one source that is sound.
    add_compile_options(-Wno-subobject-linkage)
endif()

set(DRAVEL_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "QT_LOGGING_RULES=qt.qpa.*=false"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "DRAVEL_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
    "DRAVEL_PLUGIN_DIR=${CMAKE_BINARY_DIR}/lib")

# dravel_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One test binary, run by ctest as one test, offscreen, with the test-data folder
# in DRAVEL_TEST_DATA.
function(dravel_add_gtest name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT DRAVEL_TESTS)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE DRAVEL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${DRAVEL_TEST_ENV}" TIMEOUT ${T_TIMEOUT})
endfunction()

# dravel_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(dravel_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT DRAVEL_BENCH)
        return()
    endif()
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/support)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# dravel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target: the source defines LLVMFuzzerTestOneInput.
function(dravel_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT DRAVEL_FUZZ)
        return()
    endif()
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

if(DRAVEL_FUZZ)
    # Coverage for libFuzzer in every library the targets link.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
