// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX names the file layer's callers pass it (open flags, lock
// operations, access modes, pathconf names), on every platform.
#pragma once

#ifdef _WIN32
#include "platform/Posixnames_windows.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif
