// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workingfolder.h"

#include "config/Fileexception.h"
#include "platform/Localetext.h"
#include "platform/Pathbytes.h"

#include <filesystem>
#include <system_error>

namespace kel {

namespace {

// Both ways EnterWorkingFolder can fail, the listing and the move itself, end here, so they raise
// the same message.
[[noreturn]] void CannotEnter(const std::string& folder, const TUtf8Text& reason)
{
    throw Exception(SjisMessage(FileMessage("フォルダー '", folder, "' を開けません。", reason)));
}

}  // namespace

TFileStatus CanWorkIn(const std::string& folder, TFileSystem& files)
{
    // The entries are dropped as they come; only the status of the listing counts.
    return files.List(folder, {}, [](const TFolderEntry&) {});
}

void CheckWorkingFolder(const std::string& folder, TFileSystem& files)
{
    if (const TFileStatus listed = CanWorkIn(folder, files); !listed.IsOk())
        CannotEnter(folder, listed.GetReason());
}

TFileStatus ChangeWorkingFolder(const std::string& folder)
{
    // With an error code, current_path reports a failure here instead of throwing, so the caller
    // gets a status.
    std::error_code error;
    std::filesystem::current_path(PathOfBytes(folder), error);
    // The system's words come in the locale's encoding.
    return error ? TFileStatus(TFileError::Other, TUtf8Text(LocaleTextToUtf8(error.message()))) : TFileStatus();
}

void EnterWorkingFolder(const std::string& folder, TFileSystem& files)
{
    // Before the move: a folder that cannot be listed raises while the process is still in the old
    // one.
    CheckWorkingFolder(folder, files);
    // Gone since the check.
    if (const TFileStatus entered = ChangeWorkingFolder(folder); !entered.IsOk())
        CannotEnter(folder, entered.GetReason());
}

bool IsWorkingFolder(const std::string& folder, TFileSystem& files)
{
    // Both sides are compared as FullPath resolves them, so "." matches too; a folder that does
    // not resolve is not the working folder.
    std::string resolved;
    return files.FullPath(folder, resolved).IsOk() && resolved == WorkingFolderPath(files);
}

std::string WorkingFolderPath(TFileSystem& files)
{
    // Resolved anew on each call, so it follows ChangeWorkingFolder.
    std::string resolved;
    return files.FullPath(".", resolved).IsOk() ? resolved : std::string();
}

}  // namespace kel
