# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build what is released, from the project's
# top folder: the one version, the top CMakeLists.txt's, in
# project_version, and SOURCE_DATE_EPOCH, the commit's time unless given,
# which every time stamp of the release takes.
project_version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct HEAD 2>/dev/null || date +%s)}"
export SOURCE_DATE_EPOCH
