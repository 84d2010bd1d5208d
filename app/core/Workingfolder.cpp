// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workingfolder.h"

#include "config/Fileexception.h"
#include "platform/Pathbytes.h"

#include <filesystem>
#include <system_error>

namespace kel {

namespace {

[[noreturn]] void CannotEnter(const std::string& folder, const TUtf8Text& reason)
{
    throw Exception(SjisMessage(FileMessage("フォルダー '", folder, "' を開けません。", reason)));
}

}  // namespace

void CheckWorkingFolder(const std::string& folder, TFileSystem& files)
{
    // A folder whose saves cannot be listed is no place to work in.
    if (const TFileStatus listed = files.List(folder, {}, [](const TFolderEntry&) {}); !listed.IsOk())
        CannotEnter(folder, listed.GetReason());
}

void EnterWorkingFolder(const std::string& folder, TFileSystem& files)
{
    CheckWorkingFolder(folder, files);
    std::error_code error;
    std::filesystem::current_path(PathOfBytes(folder), error);
    // Gone since the check: the system's words for it are in the locale's
    // encoding, so the message goes without them.
    if (error)
        CannotEnter(folder, {});
}

bool IsWorkingFolder(const std::string& folder, TFileSystem& files)
{
    std::string resolved;
    return files.FullPath(folder, resolved).IsOk() && resolved == WorkingFolderPath(files);
}

std::string WorkingFolderPath(TFileSystem& files)
{
    std::string resolved;
    return files.FullPath(".", resolved).IsOk() ? resolved : std::string();
}

}  // namespace kel
