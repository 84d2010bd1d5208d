// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a failed load or save tells: the kind of the failure and the file's
// name as the caller gave it, besides the message it always had.
#include "Filecases.h"

#include "config/Filemsg.h"
#include "config/Kelcfg.h"

#include <gtest/gtest.h>

#include "platform/Posixnames.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace kel {
namespace {

namespace fs = std::filesystem;

// A call of the file layer made to fail; by default none.
struct TFault {
    test::TStep Step = test::TStep::Open;
    int Nth = 0;
    int OpenFlags = 0;
    int Error = 0;
};

// One way a load or save fails: what is in the way on disk, or which call
// of the file layer fails and how.
struct TFileFailure {
    const char* What;
    bool Save;
    std::string Name;  // under the temporary folder
    std::function<void(const test::TempDir&)> Prepare;
    TFault Fault;
    TErrorKind Kind;
    std::function<std::string(const std::string&)> Message;  // the message, of the name
};

// Root reads and writes what the system refuses a user; Windows' read-only
// attribute holds for everyone.
bool ShownOnlyAsAUser(const TFileFailure& failure)
{
    return failure.Fault.Nth == 0 && failure.Kind == TErrorKind::Permission;
}

bool RunningAsRoot()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

TEST(FileErrors, EachFailureTellsItsKindAndTheNameAsGiven)
{
    const auto readMessage = [](int error) {
        return [error](const std::string& name) { return ReadErrorMessage(name, error); };
    };
    const auto writeMessage = [](int error) {
        return [error](const std::string& name) { return WriteErrorMessage(name, error); };
    };
    const auto nothing = [](const test::TempDir&) {};
    const auto folderAt = [](const char* name) {
        return [name](const test::TempDir& temp) { fs::create_directory(temp.GetRoot() / name); };
    };
    const auto fileAt = [](const char* name, mode_t mode) {
        return [name, mode](const test::TempDir& temp) {
            test::WriteFileBytes(temp.Path(name), "[TOP]{[A]{<Kind>\"1\"}}");
            // On Windows, a mode without write permission is the read-only attribute.
            fs::permissions(temp.Path(name), static_cast<fs::perms>(mode));
        };
    };
#ifdef _WIN32
    // Windows says a path through a file names nothing.
    constexpr int ThroughAFile = ENOENT;
#else
    constexpr int ThroughAFile = ENOTDIR;
    const auto danglingLink = [](const test::TempDir& temp) {
        fs::create_symlink("missing/f.cfg", temp.GetRoot() / "link");
    };
    const auto fifo = [](const test::TempDir& temp) { ::mkfifo(temp.Path("fifo").c_str(), 0644); };
#endif
    using enum test::TStep;
    using enum TErrorKind;
    const TFileFailure failures[] = {
        {"a missing file", false, "missing.cfg", nothing, {}, FileNotFound, readMessage(ENOENT)},
        {"a file where a folder should be", false, "plain/f.cfg", fileAt("plain", 0644), {}, FileNotFound,
         readMessage(ThroughAFile)},
        {"a folder", false, "folder", folderAt("folder"), {}, ReadError, NotRegularReadMessage},
#ifndef _WIN32
        {"a FIFO", false, "fifo", fifo, {}, ReadError, NotRegularReadMessage},
        {"a file without read permission", false, "f.cfg", fileAt("f.cfg", 0200), {}, Permission,
         readMessage(EACCES)},
#endif
        {"an open the system refuses", false, "f.cfg", fileAt("f.cfg", 0644), {Open, 1, 0, EACCES}, Permission,
         readMessage(EACCES)},
        {"an open another program's hold refuses", false, "f.cfg", fileAt("f.cfg", 0644), {Open, 1, 0, EBUSY},
         InUse, InUseReadMessage},
        {"a read that fails part way", false, "f.cfg", fileAt("f.cfg", 0644), {Read, 2, 0, EIO}, ReadError,
         readMessage(EIO)},
        {"a save into a missing folder", true, "missing/f.cfg", nothing, {}, FileNotFound, writeMessage(ENOENT)},
        {"a save into a read-only folder", true, "f.cfg", nothing, {Open, 1, O_CREAT, EACCES}, Permission,
         writeMessage(EACCES)},
        {"a save onto a read-only file system", true, "f.cfg", nothing, {Open, 1, O_CREAT, EROFS}, Permission,
         writeMessage(EROFS)},
        {"a save onto a write-protected file", true, "f.cfg", fileAt("f.cfg", 0444), {Open, 1, O_WRONLY, EACCES},
         Permission, [](const std::string& name) { return WriteProtectedMessage(name, EACCES); }},
        {"a save onto a full disk", true, "f.cfg", fileAt("f.cfg", 0644), {Write, 1, 0, ENOSPC}, WriteError,
         writeMessage(ENOSPC)},
        {"a replace that fails", true, "f.cfg", fileAt("f.cfg", 0644), {Rename, 1, 0, EIO}, WriteError,
         writeMessage(EIO)},
        {"a replace another program's hold refuses", true, "f.cfg", fileAt("f.cfg", 0644), {Rename, 1, 0, EBUSY},
         InUse, InUseWriteMessage},
        {"a save onto a folder", true, "folder", folderAt("folder"), {}, WriteError, NotRegularWriteMessage},
#ifdef _WIN32
        {"a save onto a read-only file, as Windows marks it", true, "f.cfg", fileAt("f.cfg", 0444), {}, Permission,
         [](const std::string& name) { return WriteProtectedMessage(name, EACCES); }},
#else
        {"a save through a link into a missing folder: the link is named", true, "link", danglingLink, {},
         FileNotFound, writeMessage(ENOENT)},
#endif
    };
    for (const TFileFailure& failure : failures) {
        SCOPED_TRACE(failure.What);
        if (RunningAsRoot() && ShownOnlyAsAUser(failure)) {
            std::cout << "Running as root: \"" << failure.What << "\" is not tried.\n";
            continue;
        }
        test::TempDir temp;
        failure.Prepare(temp);
        // Given as the caller gave it: with a doubled slash, no link followed.
        const std::string name = temp.GetRoot().string() + "//" + failure.Name;
        test::TFaultLayer layer;
        layer.Step = failure.Fault.Step;
        layer.Nth = failure.Fault.Nth;
        layer.OpenFlags = failure.Fault.OpenFlags;
        layer.Error = failure.Fault.Error;
        layer.ReadLimit = 8;
        TKELConfigFile config;
        const Exception e = test::ErrorOf([&] {
            if (failure.Save)
                config.SaveToFile(name, true, layer);
            else
                config.LoadFromFile(name, layer);
        });
        EXPECT_EQ(e.GetKind(), failure.Kind);
        EXPECT_EQ(e.GetFileName(), name);
        EXPECT_EQ(e.GetLine(), 0);
        EXPECT_EQ(e.GetMessage(), failure.Message(name));
        EXPECT_GE(layer.Calls(failure.Fault.Step), failure.Fault.Nth) << "the step was never reached";
    }
}

// The words a Japanese user reads, byte for byte: the file is in use, and
// closing the other program is the fix.
TEST(FileErrors, AFileInUseIsToldToBeClosed)
{
    EXPECT_EQ(InUseWriteMessage("A.GRIMVAULT2"),
              "\x83\x74\x83\x40\x83\x43\x83\x8b '"  // ファイル '
              "A.GRIMVAULT2"
              "' \x82\xcd\x81\x41\x82\xd9\x82\xa9\x82\xcc"  // ' は、ほかの
              "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80"  // プログラム
              "\x81\x69\x83\x51\x81\x5b\x83\x80\x82\xc8\x82\xc7\x81\x6a"  // （ゲームなど）
              "\x82\xaa\x8a\x4a\x82\xa2\x82\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x81\x41"  // が開いているため、
              "\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42"  // 書き込めませんでした。
              "\x82\xbb\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xf0"  // そのプログラムを
              "\x95\xc2\x82\xb6\x82\xc4\x82\xa9\x82\xe7\x81\x41"  // 閉じてから、
              "\x82\xe0\x82\xa4\x88\xea\x93\x78\x82\xa8\x8e\x8e\x82\xb5\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42");  // もう一度お試しください。
    EXPECT_EQ(SjisToUtf8(InUseReadMessage("A.GRIMVAULT2")),
              "ファイル 'A.GRIMVAULT2' は、ほかのプログラム（ゲームなど）が開いているため、読み込めませんでした。"
              "そのプログラムを閉じてから、もう一度お試しください。");
}

}  // namespace
}  // namespace kel
