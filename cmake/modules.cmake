# The few functions that every folder's CMakeLists.txt is written with.

set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
include_directories(SYSTEM ${GENERATED_DIR})
link_libraries(fmt::fmt)

# The testers' build: their panels in the game and the local server's developer calls. A player's build has neither
# in its binaries. Only the files that include "developer_build.h" see the choice, so the two builds share the
# compiler's cache for everything else.
option(PEBBLEMOOR_DEVELOPER "Build the testers' panels and the local server's developer calls" OFF)
if(PEBBLEMOOR_DEVELOPER)
  set(developer_build 1)
else()
  set(developer_build 0)
endif()
file(CONFIGURE OUTPUT ${GENERATED_DIR}/developer_build.h @ONLY CONTENT "// Made by the build: 1 in the testers' build.
#pragma once

#define PEBBLEMOOR_DEVELOPER @developer_build@
")

# pebblemoor_precompile(<name> <header>...): a precompiled header that other targets reuse.
function(pebblemoor_precompile name)
  file(CONFIGURE OUTPUT ${GENERATED_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${GENERATED_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h ${ARGN})
endfunction()

pebblemoor_precompile(precompiled_standard)
pebblemoor_precompile(precompiled_tests <gtest/gtest.h>)
target_link_libraries(precompiled_tests PRIVATE GTest::gtest)

# Built before any of our code, since generated headers are found by their path alone.
add_custom_target(schemas)

# The layering is checked before any of our code compiles, again whenever a source changes; a lower layer that includes a
# higher one fails the build with the file, the line and the rule.
file(GLOB_RECURSE layered_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/layers.stamp
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/layers
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layers.stamp
  DEPENDS ${layered_sources} ${PROJECT_SOURCE_DIR}/scripts/layers
  COMMENT "Checking the layers")
add_custom_target(layers DEPENDS ${PROJECT_BINARY_DIR}/layers.stamp)
add_dependencies(schemas layers)

# pebblemoor_schemas(<name> <flatc flag>...): compiles the folder's *.fbs into "<folder>/<file>_generated.h".
function(pebblemoor_schemas name)
  file(GLOB inputs CONFIGURE_DEPENDS *.fbs)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM inputs REPLACE "^.*/(.*)\\.fbs$" "${GENERATED_DIR}/${folder}/\\1_generated.h" OUTPUT_VARIABLE outputs)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${FLATC} --cpp --gen-object-api --scoped-enums --cpp-std c++17 ${ARGN} -o ${GENERATED_DIR}/${folder} ${inputs}
    DEPENDS ${inputs}
    COMMENT "Compiling the schemas of ${folder}")
  add_custom_target(${name} DEPENDS ${outputs})
  add_dependencies(schemas ${name})
endfunction()

# pebblemoor_sources(<target> [PRECOMPILED <name>] [FOLDERS <folder>...] [LINK <library>...])
# Gives a target every .cpp below the current folder, or below FOLDERS. Files that include "protocol/messages.h" are
# compiled apart, with that header precompiled.
function(pebblemoor_sources target)
  cmake_parse_arguments(ARG "" "PRECOMPILED" "FOLDERS;LINK" ${ARGN})
  if(NOT ARG_PRECOMPILED)
    set(ARG_PRECOMPILED precompiled_standard)
  endif()
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})

  # CMake refuses a target whose only sources are objects of another.
  set(plain ${GENERATED_DIR}/precompiled_standard.cpp)
  set(with_messages)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} match REGEX "^#include \"protocol/messages.h\"" LIMIT_COUNT 1)
    if(match)
      list(APPEND with_messages ${source})
    else()
      list(APPEND plain ${source})
    endif()
  endforeach()

  target_sources(${target} PRIVATE ${plain})
  foreach(folder IN LISTS ARG_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_property(TARGET ${target} APPEND PROPERTY PEBBLEMOOR_FOLDERS ${folder})
  endforeach()
  target_precompile_headers(${target} REUSE_FROM ${ARG_PRECOMPILED})
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  add_dependencies(${target} schemas)
  if(with_messages)
    add_library(${target}_messages OBJECT ${with_messages})
    target_precompile_headers(${target}_messages REUSE_FROM precompiled_messages)
    target_include_directories(${target}_messages PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}_messages PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    add_dependencies(${target}_messages schemas)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_messages>)
  endif()
endfunction()

# pebblemoor_linked_folders(<target> <variable>): the folders, below the project, that the target and every library of
# ours that it links are built from, sorted.
function(pebblemoor_linked_folders target variable)
  set(pending ${target})
  set(seen)
  set(folders)
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(own ${current} PEBBLEMOOR_FOLDERS)
    if(NOT own)
      continue()
    endif()
    list(APPEND folders ${own})
    get_target_property(linked ${current} LINK_LIBRARIES)
    list(APPEND pending ${linked})
  endwhile()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()

# pebblemoor_library(<name> ...): a layer that links without the game.
function(pebblemoor_library name)
  add_library(${name} STATIC)
  pebblemoor_sources(${name} ${ARGN})
endfunction()

# The layers above the libraries call one another, and their views are named only by templates, so they link whole.
add_library(game INTERFACE)

# pebblemoor_game_layer(<name> ...): a layer of the target `game`.
function(pebblemoor_game_layer name)
  pebblemoor_library(${name} ${ARGN})
  target_link_libraries(game INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>)
endfunction()

# pebblemoor_program(<name> ...)
function(pebblemoor_program name)
  add_executable(${name})
  pebblemoor_sources(${name} ${ARGN})
endfunction()
