// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The cases every reader and writer of files must pass, over a file system
// that fails what a test chooses; shared by the store's and the item box's
// tests. How each system's own steps fail is tested under tests/platform.
#pragma once

#include "Treeutil.h"
#include "../Failingfiles.h"
#include "../TempDir.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"
#include "sjis/Sjiscodec.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <clocale>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel {

// Names a kind in a failed expectation.
inline void PrintTo(TErrorKind kind, std::ostream* out)
{
    static const char* const names[] = {"Other", "FileNotFound", "Permission", "ReadError",
                                        "WriteError", "Format", "Rule", "InUse"};
    *out << names[static_cast<int>(kind)];
}

}  // namespace kel

namespace kel::test {

// What action raised, as the store's general exception.
template <typename Action>
Exception ErrorOf(Action&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e;
    }
    ADD_FAILURE() << "no Exception raised";
    return Exception({});
}

template <typename Action>
std::string MessageOf(Action&& action)
{
    return ErrorOf(std::forward<Action>(action)).GetMessage();
}

// A writer under test: Save writes its content to the named file (and
// raises on failure); NewBytes is what that content looks like on disk.
struct TWriterCase {
    std::function<void(const std::string&, TFileSystem&)> SaveWith;
    std::string NewBytes;

    void Save(const std::string& path, TFileSystem& files = RealFileSystem()) const { SaveWith(path, files); }
};

// Each way a replace can fail, and the kind of error it raises.
struct TWriteFault {
    TFileError Error;
    TErrorKind Kind;
};

inline const std::vector<TWriteFault>& WriteFaults()
{
    static const std::vector<TWriteFault> faults = {
        {TFileError::NotFound, TErrorKind::FileNotFound}, {TFileError::InUse, TErrorKind::InUse},
        {TFileError::ReadOnly, TErrorKind::Permission},   {TFileError::Permission, TErrorKind::Permission},
        {TFileError::NoSpace, TErrorKind::WriteError},    {TFileError::NotRegular, TErrorKind::WriteError},
        {TFileError::Changed, TErrorKind::WriteError},    {TFileError::Other, TErrorKind::WriteError},
    };
    return faults;
}

// A replace that fails raises naming the file, with its kind and the
// system's reason, and the old file stays; one that succeeds writes the
// new bytes in one replace.
inline void CheckWriteFaults(const TWriterCase& writer)
{
    const std::string old = "old bytes that must survive any failure\r\n";
    TempDir temp;
    const std::string path = temp.Path("target");
    WriteFileBytes(path, old);
    for (const TWriteFault& fault : WriteFaults()) {
        SCOPED_TRACE(static_cast<int>(fault.Error));
        TFailingFiles files;
        files.Fail(TOperation::Replace, Failure(fault.Error, "the reason of the system"));
        const Exception error = ErrorOf([&] { writer.Save(path, files); });
        EXPECT_EQ(error.GetKind(), fault.Kind);
        EXPECT_EQ(error.GetFileName(), path);
        EXPECT_NE(error.GetMessage().find(path), std::string::npos) << error.GetMessage();
        if (fault.Error != TFileError::InUse) {
            EXPECT_NE(error.GetMessage().find("the reason of the system"), std::string::npos) << error.GetMessage();
        }
        EXPECT_EQ(ReadFileBytes(path), old);
    }
    TFailingFiles files;
    writer.Save(path, files);
    EXPECT_EQ(files.Calls(TOperation::Replace), 1);
    EXPECT_EQ(ReadFileBytes(path), writer.NewBytes);
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"target"});
}

// A reader under test: Load reads the named file (and raises on failure);
// State pictures what a failed load must leave as it was: always for a
// failure before the reader got anything, and for every failure when
// AllOrNothing. Reset, when given, changes that state before each failing
// load, so that a load that took part of the file would show.
struct TReaderCase {
    std::function<void(const std::string&, TFileSystem&)> LoadWith;
    std::function<std::string()> State;
    bool AllOrNothing = false;
    std::function<void()> Reset = {};

    void Load(const std::string& path, TFileSystem& files = RealFileSystem()) const { LoadWith(path, files); }
};

// Reads fail before the first byte, half way and near the end of the file,
// keeping what they read before. Every failure raises naming the
// file with the system's reason, and the file is read once;
// afterFailure(kept), when given, checks what each one left.
inline void CheckReadFaults(const TReaderCase& reader, const std::string& bytes,
                            const std::function<void(std::size_t kept)>& afterFailure = {})
{
    TempDir temp;
    const std::string path = temp.Path("source");
    WriteFileBytes(path, bytes);
    for (const std::size_t kept : {std::size_t{0}, bytes.size() / 2, bytes.size() * 9 / 10}) {
        SCOPED_TRACE("a read that failed after " + std::to_string(kept) + " of " + std::to_string(bytes.size()));
        if (reader.Reset)
            reader.Reset();
        const std::string before = reader.State();
        {
            TFailingFiles files;
            files.Fail(TOperation::Read, Failure(TFileError::Other, "the reason of the system"));
            files.KeptBytes = kept;
            const std::string message = MessageOf([&] { reader.Load(path, files); });
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find("the reason of the system"), std::string::npos) << message;
            EXPECT_EQ(files.Calls(TOperation::Read), 1);
        }
        if (kept == 0 || reader.AllOrNothing) {
            EXPECT_EQ(reader.State(), before);
        }
        if (afterFailure)
            afterFailure(kept);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

// Entries that are not regular files are refused at once (a FIFO does not
// block) with a message naming them, and left alone.
inline void CheckNotRegularRefused(const TReaderCase& reader)
{
    namespace fs = std::filesystem;
    TempDir temp;
    fs::create_directory(temp.GetRoot() / "folder");
    const std::string before = reader.State();
#ifdef _WIN32
    const std::vector<std::string> paths = {temp.Path("folder"), "NUL", temp.Path("missing")};
#else
    ::mkfifo(temp.Path("fifo").c_str(), 0644);
    const std::vector<std::string> paths = {temp.Path("fifo"), temp.Path("folder"), "/dev/null",
                                            temp.Path("missing")};
#endif
    for (const std::string& path : paths) {
        const std::string message = MessageOf([&] { reader.Load(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(reader.State(), before) << path;
    }
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(temp.GetRoot() / "fifo"));
#endif
}

// A message as a person reads it holds the file name and the system's
// reason (UTF-8; none when empty) whole, and no replacement character.
inline void ExpectMessageIntact(const std::string& message, const std::string& nameUtf8, const TUtf8Text& reason)
{
    const std::string shown = SjisToUtf8(message);
    EXPECT_NE(shown.find(nameUtf8), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\uFFFD"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\\x"), std::string::npos) << shown;
    if (!reason.IsEmpty()) {
        EXPECT_NE(shown.find(reason.GetBytes()), std::string::npos) << shown;
    }
}

// The system's reason for a read of path, as the real file system gives it.
inline TUtf8Text ReadReason(const std::string& path)
{
    TFileContent content;
    return RealFileSystem().Read(path, content).GetReason();
}

// The C library's locale for one test. scripts/test.sh makes sure the
// Japanese locales exist.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const char* name) : Ok(std::setlocale(LC_ALL, name) != nullptr) {}
    ~TLocaleGuard() { std::setlocale(LC_ALL, "C"); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;
    bool IsSet() const { return Ok; }

private:
    bool Ok;
};

}  // namespace kel::test
