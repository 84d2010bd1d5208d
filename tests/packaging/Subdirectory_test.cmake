# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a project that takes the store in with add_subdirectory(config) and
# runs its programs on both forms of the library.
# Variables: CONFIG_DIR CONSUMER (its sources) WORK GENERATOR MAKE_PROGRAM
# CXX CXX_FLAGS.
include(${CMAKE_CURRENT_LIST_DIR}/Installcheck.cmake)

build_against("" ${CONSUMER} ${WORK} -DKEL_CONFIG_DIR=${CONFIG_DIR})
set(texts)
foreach(program on_static_form on_shared_form)
  execute_process(COMMAND env ASAN_OPTIONS=detect_leaks=0 ${WORK}/${program}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(result OR NOT out MATCHES "Item")
    fail("${program}: ${result}\n${out}${errors}")
  endif()
  list(APPEND texts "${out}")
endforeach()
list(GET texts 0 first)
list(GET texts 1 second)
if(NOT first STREQUAL second)
  fail("the two forms of the store write different text:\n${first}\n${second}")
endif()
