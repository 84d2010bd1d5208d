// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder: the process's current folder, which the finder lists
// and by which Factory.cfg, the saves, the kept versions and the recovery
// files are found. It changes here alone, at the start and on a move to
// another folder, so every relative name follows it.
#pragma once

#include "platform/Filesystem.h"

#include <string>

namespace kel {

// Whether folder can be the working folder: it must be a folder that can be
// listed, since one that cannot would show no saves. The system's refusal
// otherwise.
TFileStatus CanWorkIn(const std::string& folder, TFileSystem& files = RealFileSystem());
// Raises Exception naming folder (bytes), with the system's reason, when it
// cannot be the working folder (CanWorkIn).
void CheckWorkingFolder(const std::string& folder, TFileSystem& files = RealFileSystem());
// Makes folder the working folder once CheckWorkingFolder passes; raises
// as it does otherwise, and the working folder stays as it was.
void EnterWorkingFolder(const std::string& folder, TFileSystem& files = RealFileSystem());
// Makes folder the process's working folder, without CheckWorkingFolder's
// look at it; the system's reason when it cannot, the folder staying as it was.
TFileStatus ChangeWorkingFolder(const std::string& folder);
// Whether folder names the working folder, by any path.
bool IsWorkingFolder(const std::string& folder, TFileSystem& files = RealFileSystem());
// The working folder's absolute path (bytes); empty when it cannot be told.
std::string WorkingFolderPath(TFileSystem& files = RealFileSystem());

}  // namespace kel
