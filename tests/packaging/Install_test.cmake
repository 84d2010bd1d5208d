# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks what a desktop user and
# Qt Designer need is there and works from there.
# Variables: BUILD_DIR PREFIX BINDIR LIBDIR DATADIR PLUGIN_DIR (empty: no
# plugin) ICON_SIZES (comma-separated); for the form program: FORM_PROGRAM
# (its sources) FORM (the .ui) GENERATOR MAKE_PROGRAM CXX CXX_FLAGS.
include(${CMAKE_CURRENT_LIST_DIR}/Installcheck.cmake)

install_into(${PREFIX})

# The installed program starts from the prefix alone: it reaches the point
# where it looks for a display, so every library it needs was found.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH
                        ${PREFIX}/${BINDIR}/grimvault2-editor
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT out MATCHES "no display to show the editor on" OR out MATCHES "scripts/")
  fail("the installed editor did not start, or its message is not for an installed user: ${out}")
endif()
# So does the editor's own install component alone: the libraries it needs
# come with it, their headers do not.
install_into(${PREFIX}-editor COMPONENTS Editor)
foreach(prefix ${PREFIX} ${PREFIX}-editor)
  execute_process(COMMAND env -u LD_LIBRARY_PATH ${prefix}/${BINDIR}/grimvault2-editor --version
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result OR NOT out MATCHES "^grimvault2-editor [0-9]+\\.[0-9]+\n.*GPL-3.0-or-later")
    fail("--version from ${prefix}: ${result} ${out}")
  endif()
endforeach()
if(EXISTS ${PREFIX}-editor/include)
  fail("the editor's install component brings the libraries' headers")
endif()

if(PLUGIN_DIR)
  set(plugin ${PREFIX}/${PLUGIN_DIR}/libkelware_designer.so)
  if(NOT EXISTS ${plugin})
    fail("no Designer plugin at ${plugin}")
  endif()
  execute_process(COMMAND env -u LD_LIBRARY_PATH ldd ${plugin} OUTPUT_VARIABLE libs)
  if(libs MATCHES "not found" OR NOT libs MATCHES "libkelcomponents[^\n]*=> ${PREFIX}/")
    fail("the installed plugin does not find the components library in the prefix:\n${libs}")
  endif()
endif()

set(entry ${PREFIX}/${DATADIR}/applications/grimvault2-editor.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
# From the menu it asks for the folder; a file dropped on it is opened.
if(NOT exec STREQUAL "Exec=grimvault2-editor --choose-folder %f")
  fail("desktop entry: ${exec}")
endif()
file(READ ${entry} text)
foreach(line "\nName[ja]=GRIM VAULT 2 アイテムボックスエディター\n" "\nMimeType=application/x-grimvault2-save;\n")
  string(FIND "${text}" "${line}" at)
  if(at LESS 0)
    fail("desktop entry lacks ${line}")
  endif()
endforeach()
# scripts/deps.sh installs the validator: without it the entry goes unchecked.
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  fail("desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result OR out)
  fail("desktop-file-validate: ${out}")
endif()

# The save file type: well-formed, and taken into the prefix's MIME cache
# with its glob (the install ran update-mime-database).
set(mime ${PREFIX}/${DATADIR}/mime)
foreach(tool xmllint update-mime-database)
  find_program(tool_${tool} ${tool})
  if(NOT tool_${tool})
    fail("${tool} is missing (Debian packages libxml2-utils and shared-mime-info)")
  endif()
endforeach()
execute_process(COMMAND ${tool_xmllint} --noout ${mime}/packages/grimvault2-editor.xml
                RESULT_VARIABLE result ERROR_VARIABLE out)
if(result)
  fail("xmllint: ${out}")
endif()
file(STRINGS ${mime}/globs2 globs REGEX "GRIMVAULT2")
if(NOT EXISTS ${mime}/application/x-grimvault2-save.xml OR
   NOT globs MATCHES "application/x-grimvault2-save:\\*\\.GRIMVAULT2:cs")
  fail("the MIME cache in ${mime} does not know the save type: ${globs}")
endif()
# ... and the desktop's cache offers the editor for it (update-desktop-database).
file(STRINGS ${PREFIX}/${DATADIR}/applications/mimeinfo.cache offered REGEX "^application/x-grimvault2-save=")
if(NOT offered MATCHES "^application/x-grimvault2-save=grimvault2-editor\\.desktop")
  fail("the desktop's cache does not offer the editor for a save: ${offered}")
endif()

# Each icon is a PNG of its folder's size (width and height from the header).
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size IN LISTS ICON_SIZES)
  set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/grimvault2-editor.png)
  if(NOT EXISTS ${icon})
    fail("no icon at ${icon}")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${expected} 2 -1 digits)
  string(LENGTH ${digits} length)
  math(EXPR zeros "8 - ${length}")
  string(REPEAT 0 ${zeros} pad)
  set(dimension ${pad}${digits})
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${dimension}${dimension}$")
    fail("${icon} is not a ${size}x${size} PNG: ${header}")
  endif()
endforeach()

# The components as a library: a program made from a Designer form builds
# with find_package(KelComponents) and the prefix alone, and runs.
set(form_dir ${PREFIX}-form)
file(REMOVE_RECURSE ${form_dir})
file(COPY ${FORM_PROGRAM}/ ${FORM} DESTINATION ${form_dir}/src)
build_against(${PREFIX} ${form_dir}/src ${form_dir}/build)
run_installed(${form_dir}/build/formprogram ${PREFIX}
              "ForeColor 0000ff BackColor ff0000 FuncDirection 2 label on the panel\n" libkelcomponents)
