// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workingfolder.h"

#include "config/Filemsg.h"
#include "config/Sysutils.h"
#include "platform/Pathbytes.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kel {

namespace {

[[noreturn]] void CannotEnter(const std::string& folder, int error)
{
    throw Exception(FileMessage("フォルダー '", folder, "' を開けません。", SystemReason(error)));
}

}  // namespace

void CheckWorkingFolder(const std::string& folder, TFileLayer& layer)
{
    // A folder whose saves cannot be listed is no place to work in.
    std::vector<std::string> names;
    if (layer.ListFolder(folder.c_str(), names) != 0)
        CannotEnter(folder, errno);
}

void EnterWorkingFolder(const std::string& folder, TFileLayer& layer)
{
    CheckWorkingFolder(folder, layer);
    std::error_code error;
    std::filesystem::current_path(PathOfBytes(folder), error);
    if (error)
        CannotEnter(folder, error.default_error_condition().value());
}

bool IsWorkingFolder(const std::string& folder, TFileLayer& layer)
{
    std::string resolved;
    return layer.RealPath(folder.c_str(), resolved) == 0 && resolved == WorkingFolderPath(layer);
}

std::string WorkingFolderPath(TFileLayer& layer)
{
    std::string resolved;
    return layer.RealPath(".", resolved) == 0 ? resolved : std::string();
}

}  // namespace kel
