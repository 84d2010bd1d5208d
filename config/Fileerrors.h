// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The store's errors about files: the message Filemsg.h makes, the kind the
// system's reason tells (Sysutils.h) and the file's name as the caller gave it.
#pragma once

#include "Sysutils.h"

#include <string>

namespace kel {

// error is the errno of the failed call: it tells FileNotFound, Permission
// and InUse (EBUSY, with its own message) from any other ReadError or
// WriteError.
Exception ReadFailure(const std::string& fileName, int error);
Exception WriteFailure(const std::string& fileName, int error);
// A folder, FIFO, device or socket where a file should be.
Exception NotRegularReadFailure(const std::string& fileName);
Exception NotRegularWriteFailure(const std::string& fileName);
// A file the user could not have opened for writing, which is not replaced.
Exception WriteProtectedFailure(const std::string& fileName, int error);

}  // namespace kel
