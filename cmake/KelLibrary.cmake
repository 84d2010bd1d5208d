# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What each of our shared libraries shows its users, in one place: its own
# version and soname, C++20 and its include folders, only the symbols its
# export macro marks, two generated headers (<dir>/<Stem>_export.h,
# <dir>/<Stem>_version.h) under <binary dir>/include, so they are included as
# the library's own headers are; and how it installs: headers, CMake package
# and pkg-config module, in an install component of its own.
include_guard(DIRECTORY)
include(GenerateExportHeader)
include(GNUInstallDirs)

# kel_shared_library(<shared target> OBJECTS <target compiled for it>
#   BASE_NAME <macro prefix> HEADER_DIR <dir> STEM <file stem> VERSION <x.y.z>
#   [NO_VERSION_HEADER])
# The objects target is the shared library itself, or an object library that
# internal tests link as well.
function(kel_shared_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_VERSION_HEADER" "OBJECTS;BASE_NAME;HEADER_DIR;STEM;VERSION" "")
  string(REPLACE "." ";" parts ${arg_VERSION})
  list(GET parts 0 major)
  set_target_properties(${target} PROPERTIES VERSION ${arg_VERSION} SOVERSION ${major}
                                             KEL_HEADER_DIR ${arg_HEADER_DIR} KEL_STEM ${arg_STEM})
  set_target_properties(${arg_OBJECTS} PROPERTIES POSITION_INDEPENDENT_CODE ON
                                                  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Consumers name the headers as <dir>/X.h: from the source tree (the
  # folder above the library's own, wherever the project that adds it
  # lives), or from include/kel once installed. C++20 is theirs too.
  foreach(each IN LISTS target arg_OBJECTS)
    target_include_directories(${each} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/..>)
    target_compile_features(${each} PUBLIC cxx_std_20)
  endforeach()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kel>)
  # Installed, it finds the libraries it needs beside it.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  set(include_dir ${CMAKE_CURRENT_BINARY_DIR}/include)
  # The export header tells building the library from using it by this
  # symbol; a shared library defines it itself, an object library is told.
  set_target_properties(${arg_OBJECTS} PROPERTIES DEFINE_SYMBOL ${arg_BASE_NAME}_BUILDING)
  get_target_property(type ${arg_OBJECTS} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    target_compile_definitions(${arg_OBJECTS} PRIVATE ${arg_BASE_NAME}_BUILDING)
  endif()
  generate_export_header(${arg_OBJECTS} BASE_NAME ${arg_BASE_NAME}
                         EXPORT_FILE_NAME ${include_dir}/${arg_HEADER_DIR}/${arg_STEM}_export.h)
  target_include_directories(${arg_OBJECTS} PUBLIC $<BUILD_INTERFACE:${include_dir}>)
  if(NOT target STREQUAL arg_OBJECTS)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${include_dir}>)
  endif()
  if(NOT arg_NO_VERSION_HEADER)
    set(KEL_BASE_NAME ${arg_BASE_NAME})
    set(KEL_VERSION ${arg_VERSION})
    list(GET parts 0 KEL_VERSION_MAJOR)
    list(GET parts 1 KEL_VERSION_MINOR)
    list(GET parts 2 KEL_VERSION_PATCH)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Version.h.in
                   ${include_dir}/${arg_HEADER_DIR}/${arg_STEM}_version.h @ONLY)
  endif()
endfunction()

# kel_install_library(<shared target> PACKAGE <name> COMPONENT <component>
#   HEADERS <files>...): installs, in that install component, the library
# with its development link, its headers and the generated ones under
# include/kel/<dir>, the CMake package <name> (from <name>Config.cmake.in,
# its targets in the namespace Kel::, versions compatible within a major
# number) and the pkg-config module configured from <stem in lower case>.pc.in.
function(kel_install_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE;COMPONENT" "HEADERS")
  get_target_property(header_dir ${target} KEL_HEADER_DIR)
  get_target_property(stem ${target} KEL_STEM)
  get_target_property(version ${target} VERSION)
  install(TARGETS ${target} EXPORT ${arg_PACKAGE}Targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${arg_COMPONENT})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/include/${header_dir})
  install(FILES ${arg_HEADERS} ${generated}/${stem}_export.h ${generated}/${stem}_version.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kel/${header_dir} COMPONENT ${arg_COMPONENT})

  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${arg_PACKAGE})
  install(EXPORT ${arg_PACKAGE}Targets NAMESPACE Kel:: DESTINATION ${package_dir} COMPONENT ${arg_COMPONENT})
  include(CMakePackageConfigHelpers)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}Config.cmake)
  set(config_version ${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}ConfigVersion.cmake)
  configure_package_config_file(${arg_PACKAGE}Config.cmake.in ${config} INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${config_version} VERSION ${version} COMPATIBILITY SameMajorVersion)
  install(FILES ${config} ${config_version} DESTINATION ${package_dir} COMPONENT ${arg_COMPONENT})

  # The module finds the prefix from its own place (${pcfiledir}), so an
  # install into another prefix, or a copied one, still points at itself.
  string(TOLOWER ${stem} module)
  set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH to_prefix /prefix/${pc_dir} /prefix)
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(KEL_PC_PREFIX "\${pcfiledir}/${to_prefix}")
  set(KEL_VERSION ${version})
  configure_file(${module}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${module}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${module}.pc DESTINATION ${pc_dir} COMPONENT ${arg_COMPONENT})
endfunction()

# kel_install_runtime(<target> <component> [<destination>]): the library's
# run-time file alone (no development link), for an install component that
# needs it to run, in the library folder or the one given. A library may be
# installed so under several components.
function(kel_install_runtime target component)
  set(destination ${CMAKE_INSTALL_LIBDIR})
  if(ARGC GREATER 2)
    set(destination ${ARGV2})
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${destination} COMPONENT ${component} NAMELINK_SKIP)
endfunction()
