# The browser build (emscripten). Nothing can be fetched at build time and the host's
# /usr/include must stay off the include path (its glibc headers break every file), so the
# header-only packages come in through a private folder of links, and pugixml is compiled
# from the Debian source that tools/packages.sh unpacks.
set(ZAVRIN_TESTS OFF CACHE BOOL "" FORCE)
set(ZAVRIN_BENCH OFF CACHE BOOL "" FORCE)
set(ZAVRIN_FUZZ OFF CACHE BOOL "" FORCE)
set(ZAVRIN_PUGIXML_SOURCE ${CMAKE_SOURCE_DIR}/build/web-deps/pugixml/src
    CACHE PATH "Folder with pugixml.cpp (tools/packages.sh unpacks Debian's source there)")

set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(item glm nlohmann fast_float CLI stb pugixml.hpp pugiconfig.hpp)
  if(NOT EXISTS /usr/include/${item})
    message(FATAL_ERROR "/usr/include/${item} is missing: run tools/packages.sh")
  endif()
  file(CREATE_LINK /usr/include/${item} ${web_include}/${item} SYMBOLIC)
endforeach()
# The compatibility <coroutine> first, then the linked packages; system folders, so their
# own warnings stay theirs.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include ${web_include})
# One warning per file for the experimental coroutine header, which is what we mean to use.
# Routines hand control from one coroutine to the next (symmetric transfer), which wasm does
# with tail calls (Chrome 112, Firefox 121, Safari 18.2 and later); the game's error paths
# catch exceptions (JSON parsing), so those are on too.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)

if(NOT EXISTS ${ZAVRIN_PUGIXML_SOURCE}/pugixml.cpp)
  message(FATAL_ERROR "${ZAVRIN_PUGIXML_SOURCE}/pugixml.cpp is missing: run tools/packages.sh")
endif()
add_library(pugixml_web STATIC ${ZAVRIN_PUGIXML_SOURCE}/pugixml.cpp)
add_library(pugixml::pugixml ALIAS pugixml_web)
