# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the install tests share: failing with a message, and building and
# running a small program against an installed prefix as a user would.
# Variables they read: GENERATOR MAKE_PROGRAM CXX CXX_FLAGS.

function(fail)
  message(FATAL_ERROR ${ARGV})
endfunction()

# Installs the build into a fresh prefix: all of it, or the install
# components named after COMPONENTS, one after the other.
function(install_into prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMPONENTS")
  file(REMOVE_RECURSE ${prefix})
  set(components ${arg_COMPONENTS})
  if(NOT components)
    set(components all)
  endif()
  foreach(component IN LISTS components)
    set(only --component ${component})
    if(component STREQUAL "all")
      set(only)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${only}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(result)
      fail("cmake --install ${only} failed: ${errors}")
    endif()
  endforeach()
endfunction()

# Configures and builds the CMake project in source against prefix alone;
# further arguments go to its configuration.
function(build_against prefix source build)
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
                          -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${CXX_FLAGS}
                          -DCMAKE_PREFIX_PATH=${prefix} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result)
    fail("${source} does not configure against ${prefix}:\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel 2
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result)
    fail("${source} does not build against ${prefix}:\n${out}")
  endif()
endfunction()

# Runs program with nothing but the prefix to find libraries in; its output
# must be expected, and ldd must show it uses each of libraries (a list)
# from the prefix.
function(run_installed program prefix expected libraries)
  execute_process(COMMAND env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                          ${program} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(result OR NOT out STREQUAL expected)
    fail("${program}: ${result}\n${out}${errors}\nexpected:\n${expected}")
  endif()
  execute_process(COMMAND env -u LD_LIBRARY_PATH ldd ${program} OUTPUT_VARIABLE libs)
  foreach(library IN LISTS libraries)
    if(libs MATCHES "not found" OR NOT libs MATCHES "${library}[^\n]*=> ${prefix}/")
      fail("${program} does not use ${library} from ${prefix}:\n${libs}")
    endif()
  endforeach()
endfunction()
