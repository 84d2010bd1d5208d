// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing files on Windows, each inner step made to fail in turn: a failed
// replace leaves the old file whole and nothing beside it, and tells the
// system's own reason for it.
#include "Faultcalls_windows.h"

#include "../TempDir.h"
#include "../Testfiles.h"

#include "platform/Filesystem_windows.h"
#include "platform/Widepath_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kel::test {
namespace {

const std::string Old = "old bytes that must survive any failure\r\n";

TEST(WindowsReplace, EveryFailingStepLeavesTheOldFileAndTellsTheSystemsReason)
{
    const struct {
        const char* what;
        TStep step;
        int nth;
        DWORD disposition;
        DWORD error;
        TFileError kind;
    } faults[] = {
        {"look at the name", TStep::GetFileAttributes, 1, 0, ERROR_GEN_FAILURE, TFileError::Other},
        {"open the file for writing", TStep::CreateFile, 1, OPEN_EXISTING, ERROR_ACCESS_DENIED, TFileError::ReadOnly},
        {"make the temporary file", TStep::CreateFile, 1, CREATE_NEW, ERROR_ACCESS_DENIED, TFileError::Permission},
        {"write", TStep::WriteFile, 1, 0, ERROR_DISK_FULL, TFileError::NoSpace},
        {"flush", TStep::FlushFileBuffers, 1, 0, ERROR_GEN_FAILURE, TFileError::Other},
        {"replace", TStep::ReplaceFile, 1, 0, ERROR_GEN_FAILURE, TFileError::Other},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        TempDir temp;
        const std::string path = temp.Path("セーブ.GRIMVAULT2");
        WriteFileBytes(path, Old);
        TFaultCalls calls;
        calls.Step = fault.step;
        calls.Nth = fault.nth;
        calls.Disposition = fault.disposition;
        calls.Error = fault.error;
        const TFileStatus status = windows::TWindowsFileSystem(calls).Replace(path, "new");
        EXPECT_EQ(status.GetError(), fault.kind);
        EXPECT_EQ(status.GetReason(), windows::ReasonOfSystem(fault.error));
        EXPECT_GE(calls.Calls(fault.step), fault.nth) << "the step was never reached";
        EXPECT_EQ(ReadFileBytes(path), Old);
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"セーブ.GRIMVAULT2"});
    }
}

TEST(WindowsReplace, ANewFileThatCannotBeMovedIntoPlaceLeavesNothing)
{
    TempDir temp;
    TFaultCalls calls;
    calls.Step = TStep::MoveFileEx;
    calls.Nth = 1;
    const TFileStatus status = windows::TWindowsFileSystem(calls).Replace(temp.Path("new.GRIMVAULT2"), "new");
    EXPECT_EQ(status.GetError(), TFileError::Other);
    EXPECT_TRUE(FolderEntries(temp.GetRoot()).empty());
}

// ReplaceFileW that removed the old file but could not give the new one its
// name: the name is free, and the move finishes the job.
TEST(WindowsReplace, AReplaceThatCouldNotMoveTheNewFileIsFinishedByAMove)
{
    TempDir temp;
    const std::string path = temp.Path("A.GRIMVAULT2");
    WriteFileBytes(path, Old);
    TFaultCalls calls;
    calls.Step = TStep::ReplaceFile;
    calls.Nth = 1;
    calls.Error = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
    EXPECT_TRUE(windows::TWindowsFileSystem(calls).Replace(path, "new").IsOk());
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
}

// A refusal the system keeps up is waited for a little, then told as the
// file being in use; a short one is outlived.
TEST(WindowsReplace, ASharingViolationIsWaitedOutThenInUse)
{
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "kept up" : "once");
        TempDir temp;
        const std::string path = temp.Path("A.GRIMVAULT2");
        WriteFileBytes(path, Old);
        TFaultCalls calls;
        calls.Step = TStep::CreateFile;
        calls.Disposition = OPEN_EXISTING;
        calls.Nth = 1;
        calls.Always = always;
        calls.Error = ERROR_SHARING_VIOLATION;
        const TFileStatus status = windows::TWindowsFileSystem(calls).Replace(path, "new");
        EXPECT_EQ(status.GetError(), always ? TFileError::InUse : TFileError::None);
        EXPECT_EQ(ReadFileBytes(path), always ? Old : "new");
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"A.GRIMVAULT2"});
    }
}

TEST(WindowsRead, AReadThatFailsIsAFailureWithWhatWasReadBefore)
{
    TempDir temp;
    const std::string path = temp.Path("source");
    const std::string bytes(100000, 'b');
    WriteFileBytes(path, bytes);
    TFaultCalls calls;
    calls.Step = TStep::ReadFile;
    calls.Nth = 2;
    TFileContent content;
    const TFileStatus status = windows::TWindowsFileSystem(calls).Read(path, content);
    EXPECT_EQ(status.GetError(), TFileError::Other);
    EXPECT_EQ(status.GetReason(), windows::ReasonOfSystem(ERROR_GEN_FAILURE));
    EXPECT_EQ(content.Bytes, bytes.substr(0, 1 << 16));
    EXPECT_FALSE(content.Stamp.Exists);
}

}  // namespace
}  // namespace kel::test
