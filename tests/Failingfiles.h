// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file system that fails the operations a test chooses and passes every
// other on to the system's (LevelDB's ErrorEnv, over TFileSystemWrapper):
// what each caller makes of a failed read, replace, listing or lock.
#pragma once

#include "platform/Filesystem.h"

#include <map>
#include <string>
#include <vector>

namespace kel::test {

enum class TOperation {
    Read, Replace, CheckReplaceable, LockFolder, LockFile, List, MakeFolders, Remove, Move, Exists, FullPath
};

// A failure of a kind, with words of its own for a reason.
inline TFileStatus Failure(TFileError kind, std::string reason = "an injected failure")
{
    return TFileStatus(kind, TUtf8Text(std::move(reason)));
}

class TFailingFiles : public TFileSystemWrapper {
public:
    explicit TFailingFiles(TFileSystem& target = RealFileSystem()) : TFileSystemWrapper(target) {}
    TFailingFiles(const TFailingFiles&) = delete;
    TFailingFiles& operator=(const TFailingFiles&) = delete;

    // The nth call of operation from now (counting only those whose path
    // holds where) fails with status; with always, every later one too.
    void Fail(TOperation operation, TFileStatus status, int nth = 1, std::string where = {}, bool always = false)
    {
        Rules.push_back({operation, std::move(status), nth, std::move(where), always, 0});
    }
    // A read that fails keeps the first bytes the file has, as a read that
    // failed part way has them.
    std::size_t KeptBytes = 0;

    // As it was made: nothing fails, no call counted.
    void Reset()
    {
        Rules.clear();
        Counts.clear();
        Named.clear();
        KeptBytes = 0;
    }
    int Calls(TOperation operation) const
    {
        const auto found = Counts.find(operation);
        return found == Counts.end() ? 0 : found->second;
    }
    // The paths of the operation's calls, in their order.
    std::vector<std::string> Paths(TOperation operation) const
    {
        const auto found = Named.find(operation);
        return found == Named.end() ? std::vector<std::string>() : found->second;
    }

    TFileStatus Read(const std::string& path, TFileContent& content) override
    {
        if (const TFileStatus* failed = Hit(TOperation::Read, path)) {
            GetTarget().Read(path, content);
            content.Bytes.resize(std::min(content.Bytes.size(), KeptBytes));
            content.Stamp = {};
            return *failed;
        }
        return TFileSystemWrapper::Read(path, content);
    }
    TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected = nullptr,
                        TFileStamp* written = nullptr) override
    {
        if (const TFileStatus* failed = Hit(TOperation::Replace, path))
            return *failed;
        return TFileSystemWrapper::Replace(path, bytes, expected, written);
    }
    TFileStatus CheckReplaceable(const std::string& path) override
    {
        const TFileStatus* failed = Hit(TOperation::CheckReplaceable, path);
        return failed != nullptr ? *failed : TFileSystemWrapper::CheckReplaceable(path);
    }
    TFileStatus LockFolder(const std::string& folder, TFileLock& lock) override
    {
        const TFileStatus* failed = Hit(TOperation::LockFolder, folder);
        return failed != nullptr ? *failed : TFileSystemWrapper::LockFolder(folder, lock);
    }
    TFileStatus LockFile(const std::string& path, bool createNew, TFileLock& lock) override
    {
        const TFileStatus* failed = Hit(TOperation::LockFile, path);
        return failed != nullptr ? *failed : TFileSystemWrapper::LockFile(path, createNew, lock);
    }
    TFileStatus List(const std::string& folder, std::string_view pattern,
                     const std::function<void(const TFolderEntry&)>& found) override
    {
        const TFileStatus* failed = Hit(TOperation::List, folder);
        return failed != nullptr ? *failed : TFileSystemWrapper::List(folder, pattern, found);
    }
    TFileStatus MakeFolders(const std::string& path) override
    {
        if (const TFileStatus* failed = Hit(TOperation::MakeFolders, path))
            return TFileStatus(failed->GetError(), failed->GetReason(), path);
        return TFileSystemWrapper::MakeFolders(path);
    }
    TFileStatus Remove(const std::string& path) override
    {
        const TFileStatus* failed = Hit(TOperation::Remove, path);
        return failed != nullptr ? *failed : TFileSystemWrapper::Remove(path);
    }
    TFileStatus Move(const std::string& from, const std::string& to) override
    {
        const TFileStatus* failed = Hit(TOperation::Move, to);
        return failed != nullptr ? *failed : TFileSystemWrapper::Move(from, to);
    }
    TFileStatus Exists(const std::string& path, TEntryType* type = nullptr) override
    {
        const TFileStatus* failed = Hit(TOperation::Exists, path);
        return failed != nullptr ? *failed : TFileSystemWrapper::Exists(path, type);
    }
    TFileStatus FullPath(const std::string& path, std::string& full) override
    {
        const TFileStatus* failed = Hit(TOperation::FullPath, path);
        return failed != nullptr ? *failed : TFileSystemWrapper::FullPath(path, full);
    }

private:
    struct TRule {
        TOperation Operation;
        TFileStatus Status;
        int Nth;
        std::string Where;
        bool Always;
        int Seen;
    };

    // The failure for this call, or none.
    const TFileStatus* Hit(TOperation operation, const std::string& path)
    {
        ++Counts[operation];
        Named[operation].push_back(path);
        for (TRule& rule : Rules) {
            if (rule.Operation != operation || path.find(rule.Where) == std::string::npos)
                continue;
            ++rule.Seen;
            if (rule.Seen == rule.Nth || (rule.Always && rule.Seen > rule.Nth))
                return &rule.Status;
        }
        return nullptr;
    }

    std::vector<TRule> Rules;
    std::map<TOperation, int> Counts;
    std::map<TOperation, std::vector<std::string>> Named;
};

}  // namespace kel::test
