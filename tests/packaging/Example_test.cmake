# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one catalogue example twice on a fresh copy of its input: the first
# run prints the counts it found (1 where none is given), the second the
# counts the first one wrote back.
# -DPROGRAM=<example> -DINPUT=<catalogue> -DWORK=<folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${INPUT} NAME)
file(COPY ${INPUT} DESTINATION ${WORK})
foreach(expected "Potion: 3\nHerb: 1\n" "Potion: 4\nHerb: 2\n")
  execute_process(COMMAND ${PROGRAM} ${WORK}/${name} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM}: exit ${rc}, printed\n${out}${err}instead of\n${expected}")
  endif()
endforeach()
