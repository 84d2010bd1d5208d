// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX names the file layer's interface speaks, for Windows, where the
// C library leaves them out. The Windows layer gives each its POSIX meaning.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>

using uid_t = unsigned int;
using gid_t = unsigned int;

// Without a meaning on Windows: handles are never inherited, opening never
// waits and there is no controlling terminal.
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
// Bits the C library does not use, for what the layer maps itself.
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x200000
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0x400000
#endif

#ifndef LOCK_SH
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
#endif

#ifndef S_IFLNK
#define S_IFLNK 0120000
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) (((mode) & S_IFMT) == S_IFLNK)
#endif

#ifndef _PC_NAME_MAX
#define _PC_NAME_MAX 3
#endif
#ifndef NAME_MAX
#define NAME_MAX 255
#endif
#ifndef ENOTSUP
#define ENOTSUP 129
#endif
