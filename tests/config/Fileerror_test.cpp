// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a failed load or save tells: the kind of the failure and the file's
// name as the caller gave it, besides the message it always had.
#include "Filecases.h"

#include "config/Kelcfg.h"
#include "config/Kelcfg_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace kel {
namespace {

namespace fs = std::filesystem;

// One way a load or save fails: what is in the way on disk, or what the
// file system says (Injected; None for the real one's answer).
struct TFileFailure {
    const char* What;
    bool Save;
    std::string Name;  // under the temporary folder
    std::function<void(const test::TempDir&)> Prepare;
    TFileError Injected;
    TErrorKind Kind;
};

// Root reads and writes what the system refuses a user; Windows' read-only
// attribute holds for everyone.
bool ShownOnlyAsAUser(const TFileFailure& failure)
{
    return failure.Injected == TFileError::None && failure.Kind == TErrorKind::Permission;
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
    const auto nothing = [](const test::TempDir&) {};
    const auto folderAt = [](const char* name) {
        return [name](const test::TempDir& temp) { fs::create_directory(temp.GetRoot() / name); };
    };
    const auto fileAt = [](const char* name, fs::perms mode) {
        return [name, mode](const test::TempDir& temp) {
            test::WriteFileBytes(temp.Path(name), "[TOP]{[A]{<Kind>\"1\"}}");
            // On Windows, a mode without write permission is the read-only attribute.
            fs::permissions(temp.Path(name), mode);
        };
    };
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
#ifndef _WIN32
    const auto danglingLink = [](const test::TempDir& temp) {
        fs::create_symlink("missing/f.cfg", temp.GetRoot() / "link");
    };
    const auto fifo = [](const test::TempDir& temp) { ::mkfifo(temp.Path("fifo").c_str(), 0644); };
#endif
    using F = TFileError;
    using K = TErrorKind;
    const TFileFailure failures[] = {
        {"a missing file", false, "missing.cfg", nothing, F::None, K::FileNotFound},
        {"a file where a folder should be", false, "plain/f.cfg", fileAt("plain", readWrite), F::None, K::FileNotFound},
        {"a folder", false, "folder", folderAt("folder"), F::None, K::ReadError},
#ifndef _WIN32
        {"a FIFO", false, "fifo", fifo, F::None, K::ReadError},
        {"a file without read permission", false, "f.cfg", fileAt("f.cfg", fs::perms::owner_write), F::None,
         K::Permission},
#endif
        {"a read the system refuses", false, "f.cfg", fileAt("f.cfg", readWrite), F::Permission,
         K::Permission},
        {"a read another program's hold refuses", false, "f.cfg", fileAt("f.cfg", readWrite), F::InUse,
         K::InUse},
        {"a read that fails part way", false, "f.cfg", fileAt("f.cfg", readWrite), F::Other, K::ReadError},
        {"a save into a missing folder", true, "missing/f.cfg", nothing, F::None, K::FileNotFound},
        {"a save into a read-only folder", true, "f.cfg", nothing, F::Permission, K::Permission},
        {"a save onto a write-protected file", true, "f.cfg", fileAt("f.cfg", readWrite), F::ReadOnly,
         K::Permission},
        {"a save onto a full disk", true, "f.cfg", fileAt("f.cfg", readWrite), F::NoSpace, K::WriteError},
        {"a replace that fails", true, "f.cfg", fileAt("f.cfg", readWrite), F::Other, K::WriteError},
        {"a replace another program's hold refuses", true, "f.cfg", fileAt("f.cfg", readWrite), F::InUse,
         K::InUse},
        {"a save onto a folder", true, "folder", folderAt("folder"), F::None, K::WriteError},
        {"a save onto a read-only file", true, "f.cfg", fileAt("f.cfg", readOnly), F::None, K::Permission},
#ifndef _WIN32
        {"a save through a link into a missing folder: the link is named", true, "link", danglingLink, F::None,
         K::FileNotFound},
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
        test::TFailingFiles files;
        const TFileStatus injected = test::Failure(failure.Injected, "the reason of the system");
        if (failure.Injected != TFileError::None) {
            files.Fail(failure.Save ? test::TOperation::Replace : test::TOperation::Read, injected);
            files.KeptBytes = 8;
        }
        TKELConfigFile config;
        const Exception e = test::ErrorOf([&] {
            if (failure.Save)
                SaveConfigFile(config, name, true, files);
            else
                LoadConfigFile(config, name, files);
        });
        EXPECT_EQ(e.GetKind(), failure.Kind);
        EXPECT_EQ(e.GetFileName(), name);
        EXPECT_EQ(e.GetLine(), 0);
        EXPECT_NE(e.GetMessage().find(name), std::string::npos) << e.GetMessage();
        if (failure.Injected != TFileError::None) {
            const TFileOperation operation = failure.Save ? TFileOperation::Write : TFileOperation::Read;
            EXPECT_EQ(e.GetMessage(), SjisMessage(FileFailureMessage(operation, name, injected)));
        }
    }
}

// The words a Japanese user reads, byte for byte: the file is in use, and
// closing the other program is the fix.
TEST(FileErrors, AFileInUseIsToldToBeClosed)
{
    const TFileStatus held = test::Failure(TFileError::InUse);
    EXPECT_EQ(SjisMessage(FileFailureMessage(TFileOperation::Write, "A.GRIMVAULT2", held)),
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
    EXPECT_EQ(SjisToUtf8(SjisMessage(FileFailureMessage(TFileOperation::Read, "A.GRIMVAULT2", held))),
              "ファイル 'A.GRIMVAULT2' は、ほかのプログラム（ゲームなど）が開いているため、読み込めませんでした。"
              "そのプログラムを閉じてから、もう一度お試しください。");
}

}  // namespace
}  // namespace kel
