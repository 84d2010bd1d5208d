# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the store asks of the system, one file per platform side by side:
# the file layer, which file a descriptor is and the system's message texts.
# Sets KEL_PLATFORM_SOURCES for the platform being built for.
if(WIN32)
  set(kel_platform windows)
else()
  set(kel_platform posix)
endif()
set(KEL_PLATFORM_SOURCES)
foreach(part Filelayer Fileidentity Localetext)
  list(APPEND KEL_PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${part}_${kel_platform}.cpp)
endforeach()
if(WIN32)
  list(APPEND KEL_PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Widepath_windows.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Inuse_windows.cpp)
endif()
