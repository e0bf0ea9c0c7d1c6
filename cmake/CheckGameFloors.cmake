# Fails when a folder of src/game includes a header of a folder on a higher floor.
#   cmake -DROOT=<src/game> -P CheckGameFloors.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
# The floors, lowest first; folders joined by a comma share a floor. A folder may include its
# own floor and those below it; talking upwards goes through events or GameEntry.
set(floors "Base" "DataTable,Event" "Platform" "Entity,Sound" "Game,Scene" "UI" "Procedure" "Setup")

# The includes that still run upwards, each with its reason. A new one fails the check, and so
# does one listed here that the code no longer has.
set(known_upward
    # The entry object finds its own components, the platform's among them.
    "Base/GameEntry.cpp:Platform"
    # The native bridge's unlock refreshes the level form even while it is closed, and its revive
    # restarts the main procedure it was handed even after that was left.
    "Platform/AndroidAdHelper.cpp:Procedure" "Platform/AndroidAdHelper.cpp:UI"
    # Forms call back the procedure that opened them (handed over as the form's user data).
    "UI/GameForm.cpp:Procedure" "UI/LevelForm.cpp:Procedure" "UI/LoadForm.cpp:Procedure"
    "UI/MenuForm.cpp:Procedure" "UI/ResultForm.cpp:Procedure")

set(level 0)
foreach(floor ${floors})
  string(REPLACE "," ";" folders "${floor}")
  foreach(folder ${folders})
    set(floor_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults)
set(seen)
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED floor_${folder})
    list(APPEND faults "${folder}/ has no floor: add it to the floors in ${CMAKE_CURRENT_LIST_FILE}")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"game/[^/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"game/([^/]+)/.*" "\\1" target "${line}")
    if(DEFINED floor_${target} AND floor_${target} GREATER floor_${folder})
      if("${file}:${target}" IN_LIST known_upward)
        list(APPEND seen "${file}:${target}")
      else()
        list(APPEND faults "${file} includes ${target}/ from a lower floor: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
foreach(known ${known_upward})
  string(REGEX REPLACE ":[^:]+$" "" known_file "${known}")
  if(EXISTS ${ROOT}/${known_file} AND NOT known IN_LIST seen)
    list(APPEND faults "${known} is listed as a known upward include but the code no longer has it: drop it")
  endif()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "Includes against the floors of src/game:\n  ${text}")
endif()
