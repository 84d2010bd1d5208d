// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on Windows, made of the system's wide calls through a
// table (Systemcalls_windows.h), so that a test can fail any inner step. A
// short hold by another program is waited out at each step it meets
// (Inuse_windows.h).
#pragma once

#include "Filesystem.h"
#include "Systemcalls_windows.h"

namespace kel::windows {

class TWindowsFileSystem : public TFileSystem {
public:
    // calls must outlive it.
    explicit TWindowsFileSystem(TWindowsCalls& calls = SystemCalls()) : Calls(calls) {}

    TFileStatus Read(const std::string& path, TFileContent& content) override;
    TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected = nullptr,
                        TFileStamp* written = nullptr) override;
    TFileStatus CheckReplaceable(const std::string& path) override;
    TFileStatus LockFolder(const std::string& folder, TFileLock& lock) override;
    TFileStatus LockFile(const std::string& path, bool createNew, TFileLock& lock) override;
    TFileStatus List(const std::string& folder, std::string_view pattern,
                     const std::function<void(const TFolderEntry&)>& found) override;
    TFileStatus MakeFolders(const std::string& path) override;
    TFileStatus Remove(const std::string& path) override;
    TFileStatus Move(const std::string& from, const std::string& to) override;
    TFileStatus Exists(const std::string& path, TEntryType* type = nullptr) override;
    TFileStatus FullPath(const std::string& path, std::string& full) override;
    std::size_t LongestName(const std::string& folder) override;
    TFileStatus VolumeLabel(const std::string& folder, std::string& label) override;
    std::string WorkingFolder() override;

private:
    TWindowsCalls& Calls;
};

// Others may read, write, rename and remove what we hold open, as on POSIX.
inline constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle that only looks at the file or folder at wide, links followed:
// it reads no bytes, so no holder's sharing keeps it out. Empty, with the
// last error set, when there is none.
THandle LookAt(TWindowsCalls& calls, const std::wstring& wide);

// Gives the file at from the name to: over an existing file, ReplaceFileW,
// whereby the new file takes the old one's security descriptor, attributes
// and streams; otherwise a move that is on disk before it returns. A short
// hold is waited out; false, with the last error, on failure.
bool MoveOver(TWindowsCalls& calls, const std::wstring& from, const std::wstring& to);

// False, with the sharing violation, while another program holds the file
// so that it cannot be removed (a game's fopen shares no deletion); a short
// hold is waited out.
bool NoHolderKeeps(TWindowsCalls& calls, const std::wstring& path);

}  // namespace kel::windows
