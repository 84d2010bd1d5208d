// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on POSIX systems, made of the system calls of a table
// (Systemcalls_posix.h), so that a test can fail any of its inner steps.
#pragma once

#include "Filesystem.h"
#include "Systemcalls_posix.h"

namespace kel {

class TPosixFileSystem : public TFileSystem {
public:
    // calls must outlive it.
    explicit TPosixFileSystem(TPosixCalls& calls = SystemCalls()) : Calls(calls) {}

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
    TFileStatus Lock(const std::string& path, int flags, TFileLock& lock);

    TPosixCalls& Calls;
};

// The status of a call that failed with error: its kind, and strerror's
// text in UTF-8.
TFileStatus StatusOfErrno(int error);
// The system's text for error, in UTF-8.
TUtf8Text ReasonOfErrno(int error);

}  // namespace kel
