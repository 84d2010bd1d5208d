# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/windows.sh: what decides the Qt for Windows, and so the
# key of the workflows' cache of it. Debian 12's qt6-base source of this
# version, the one the host's tools (moc, rcc, uic) and copyright file come
# from, configured static, without what the editor does not use. Debian's
# source leaves out the Wintab header (tablet events), and with OpenGL off
# the Windows plugin builds only without dynamic GL.
# shellcheck disable=SC2034
qt_source_version=6.4.2+dfsg-10
qt_configure=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
