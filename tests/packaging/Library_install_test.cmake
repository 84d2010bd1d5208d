# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the libraries alone, through their install components, and uses
# them as a library user would: the store alone with find_package(KelConfig),
# both libraries with pkg-config, the installed examples with CMake.
# Variables: BUILD_DIR PREFIX LIBDIR INCLUDEDIR DATADIR STORE_PROGRAM
# PKGCONFIG_PROGRAM (their sources) CONFIG_VERSION COMPONENTS_VERSION
# GENERATOR MAKE_PROGRAM CXX CXX_FLAGS.
include(${CMAKE_CURRENT_LIST_DIR}/Installcheck.cmake)
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
string(REGEX MATCH "^[0-9]+" config_major ${CONFIG_VERSION})

# The store's component brings the store and the converter it runs on, and
# nothing of the components or the editor.
set(store ${PREFIX}-config)
install_into(${store} COMPONENTS Config)
file(GLOB_RECURSE installed RELATIVE ${store} ${store}/*)
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^(${LIBDIR}/(libkel(config|sjis)\\.|cmake/KelConfig/|pkgconfig/kelconfig\\.pc$)|${INCLUDEDIR}/kel/config/)")
    fail("the store's install component brings ${file}")
  endif()
endforeach()
foreach(file libkelconfig.so libkelconfig.so.${config_major} libkelsjis.so.1)
  if(NOT EXISTS ${store}/${LIBDIR}/${file})
    fail("the store's install component lacks ${LIBDIR}/${file}")
  endif()
endforeach()

# Each installed header compiles on its own, warnings as errors.
file(GLOB headers ${store}/${INCLUDEDIR}/kel/config/*.h)
foreach(header IN LISTS headers)
  execute_process(COMMAND ${CXX} ${cxx_flags} -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only
                          -I${store}/${INCLUDEDIR}/kel -include ${header} -x c++ /dev/null
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result)
    fail("${header} does not compile on its own:\n${out}")
  endif()
endforeach()

set(work ${PREFIX}-store-program)
build_against(${store} ${STORE_PROGRAM} ${work}/build)
file(MAKE_DIRECTORY ${work}/data)
run_installed(${work}/build/storeprogram ${store}
              "Count 42\nkel::Exception caught\nKelConfig ${CONFIG_VERSION} ${config_major}\n" libkelconfig ${work}/data)

# Only the public API is exported: a name from each internal unit is not.
function(check_not_exported library)
  execute_process(COMMAND nm -DC --defined-only ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(result OR NOT symbols MATCHES " kel::")
    fail("nm cannot list what ${library} exports")
  endif()
  foreach(name IN LISTS ARGN)
    if(symbols MATCHES "[ :]${name}[(:]")
      fail("${library} exports the internal ${name}")
    endif()
  endforeach()
endfunction()
check_not_exported(${store}/${LIBDIR}/libkelconfig.so RealFileSystem FileException LoadConfigFile TTextInput TTokenStops)
check_not_exported(${store}/${LIBDIR}/libkelsjis.so.1 SjisLeadIndex)

# Both libraries and the examples, each from its own install component,
# into one prefix, which is then moved: nothing may name the place it was
# installed to.
set(libs ${PREFIX}-libs)
install_into(${libs}-before-move COMPONENTS Config Components Examples)
file(REMOVE_RECURSE ${libs})
file(RENAME ${libs}-before-move ${libs})
check_not_exported(${libs}/${LIBDIR}/libkelcomponents.so SearchFiles PackDosDateTime)

# pkg-config gives what a compiler and linker need; the run path is the
# user's choice for a prefix outside the system's.
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
  fail("pkg-config is missing (Debian package pkgconf)")
endif()
set(ENV{PKG_CONFIG_PATH} ${libs}/${LIBDIR}/pkgconfig)
foreach(module_version kelconfig=${CONFIG_VERSION} kelcomponents=${COMPONENTS_VERSION})
  string(REPLACE "=" ";" module_version ${module_version})
  list(GET module_version 0 module)
  list(GET module_version 1 version)
  execute_process(COMMAND ${PKG_CONFIG} --modversion ${module} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result OR NOT out STREQUAL version)
    fail("pkg-config --modversion ${module}: ${result} ${out}${errors} (expected ${version})")
  endif()
endforeach()
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs kelconfig kelcomponents OUTPUT_VARIABLE flags
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
if(result)
  fail("pkg-config --cflags --libs kelconfig kelcomponents: ${errors}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
set(program ${PREFIX}-pkgconfig-program)
execute_process(COMMAND ${CXX} ${cxx_flags} -std=c++20 -fPIC ${PKGCONFIG_PROGRAM}/Pkgconfigprogram.cpp -o ${program}
                        ${flags} -Wl,-rpath,${libs}/${LIBDIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result)
  fail("the pkg-config program does not build with ${flags}:\n${out}")
endif()
run_installed(${program} ${libs}
              "kel::components::TRatioGraph graph\nKelConfig ${CONFIG_VERSION} KelComponents ${COMPONENTS_VERSION}\n"
              "libkelconfig;libkelcomponents")

# The examples build from their installed sources against the prefix.
build_against(${libs} ${libs}/${DATADIR}/doc/kel/examples ${PREFIX}-examples)
