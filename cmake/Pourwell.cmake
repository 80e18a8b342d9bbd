# Shared build settings for the project's own targets.

add_library(pourwell_warnings INTERFACE)
target_compile_options(pourwell_warnings INTERFACE -Wall -Wextra -Werror
  # GCC 12's optimiser reports false positives of these two inside the
  # standard library (std::string, std::optional); keep them as warnings.
  $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow>)

# The libFuzzer form (tools/fuzz.sh): every library is instrumented for the
# fuzzer's coverage; only the harnesses link its main.
if(POURWELL_LIBFUZZER)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

add_library(pourwell_sanitize INTERFACE)
if(POURWELL_SANITIZE)
  target_compile_options(pourwell_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(pourwell_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all)
  # clang 14 cannot emit the function-type check's data for some coroutine
  # bodies ("Cannot represent a difference across sections"); g++ has no
  # such check, so both builds check the same.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    target_compile_options(pourwell_sanitize INTERFACE -fno-sanitize=function)
    target_link_options(pourwell_sanitize INTERFACE -fno-sanitize=function)
  endif()
endif()

# pourwell_library(NAME DIR [UNLISTED] [DEPS ...]): a static library of every .cpp under DIR.
# Files under a "sdl" folder are left out: they belong to the SDL backend.
# UNLISTED keeps it out of the list every program and test links (a library
# only some programs link names itself where it is linked).
function(pourwell_library name dir)
  cmake_parse_arguments(PL "UNLISTED" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/sdl/")
  foreach(ex IN LISTS PL_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT PL_UNLISTED)
    pourwell_register_library(${name})
  endif()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PL_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${PL_DEPS} pourwell_sanitize PRIVATE pourwell_warnings)
endfunction()

# pourwell_tests(NAME DIR DEPS...): one GoogleTest binary of every .cpp under DIR.
function(pourwell_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} pourwell_test_support GTest::gtest GTest::gmock
    pourwell_warnings pourwell_sanitize)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "POURWELL_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# Every library made above, so the app and the tests can link them all.
function(pourwell_register_library name)
  set_property(GLOBAL APPEND PROPERTY POURWELL_LIBS ${name})
endfunction()
