# Shared compile settings and the one-call helpers that turn a source folder
# into a static library and its mirror under tests/ into a GoogleTest program.

function(zavrin_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports -Wrestrict on plain std::string concatenation at -O2 (a known false
  # positive inside libstdc++), which would fail every Release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZAVRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZAVRIN_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# zavrin_library(NAME <target> DIR <folder under src/> [PARTS <sub-folders...>] [DEPS <targets...>])
# Every .cpp in the folder (or, with PARTS, in each named sub-folder of it) belongs to the
# library; headers are included as "<folder>/<File>.h" from the src/ root.
function(zavrin_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "PARTS;DEPS" ${ARGN})
  zavrin_folder_globs(sources src/${ARG_DIR} "${ARG_PARTS}" "*.cpp")
  zavrin_folder_globs(headers src/${ARG_DIR} "${ARG_PARTS}" "*.h")
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources} ${headers})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    zavrin_compile_options(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  zavrin_tests(NAME ${ARG_NAME} DIR ${ARG_DIR} PARTS ${ARG_PARTS})
endfunction()

# The files matching <pattern> in <folder> under the source root, or in each of its <parts>.
function(zavrin_folder_globs out folder parts pattern)
  set(found)
  if(parts)
    foreach(part ${parts})
      file(GLOB part_found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/${part}/${pattern})
      list(APPEND found ${part_found})
    endforeach()
  else()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/${pattern})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Tests for src/<DIR> (and its PARTS) live in tests/<DIR> (and the same sub-folders); one
# program per library, named <library>_tests, each TEST registered with CTest.
function(zavrin_tests)
  cmake_parse_arguments(ARG "" "NAME;DIR" "PARTS;DEPS" ${ARGN})
  if(NOT ZAVRIN_TESTS)
    return()
  endif()
  zavrin_folder_globs(sources tests/${ARG_DIR} "${ARG_PARTS}" "*.cpp")
  if(NOT sources)
    return()
  endif()
  set(exe ${ARG_NAME}_tests)
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${exe} PRIVATE ${ARG_NAME} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${exe} PRIVATE ZAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  zavrin_compile_options(${exe})
  # Plain names: the printed value of a parameter (often raw bytes) would make CTest names long and
  # different from run to run.
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
