// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file another program holds open, as a game holds its save or a virus
// scanner a file just written: a short hold is waited out; a longer one is
// told as the file being in use, and the failed replace leaves the file and
// its folder as they were, whatever the holder shares.
#include "../TempDir.h"
#include "../Testfiles.h"

#include "platform/Filesystem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace kel::test {
namespace {

using namespace std::chrono_literals;

std::wstring Wide(const std::string& utf8)
{
    return PathOf(utf8).wstring();
}

// Opens the file at once, as another program would, and closes it from a
// thread of its own after hold, or when it ends.
class THolder {
public:
    THolder(const std::string& path, DWORD share, std::chrono::milliseconds hold)
        : Handle(::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        EXPECT_NE(Handle, INVALID_HANDLE_VALUE) << ::GetLastError();
        Releaser = std::thread([this, hold, ended = Ended.get_future()] {
            ended.wait_for(hold);
            ::CloseHandle(Handle);
        });
    }
    ~THolder()
    {
        Ended.set_value();
        Releaser.join();
    }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

private:
    HANDLE Handle;
    std::promise<void> Ended;
    std::thread Releaser;
};

TFileStatus Read(const std::string& path, std::string& bytes)
{
    TFileContent content;
    const TFileStatus status = RealFileSystem().Read(path, content);
    bytes = content.Bytes;
    return status;
}

std::string ReadNow(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(Read(path, bytes).IsOk());
    return bytes;
}

TFileStatus Replace(const std::string& path, const std::string& bytes)
{
    return RealFileSystem().Replace(path, bytes);
}

// What a game leaves others (a C library's fopen shares reading and
// writing, not deletion), and a holder that shares nothing.
const struct THolderKind {
    const char* what;
    DWORD share;
    bool readable;  // while held
} HolderKinds[] = {
    {"sharing nothing", 0, false},
    {"sharing reading and writing, not deletion", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
};

TEST(HeldFile, AShortHoldIsWaitedOut)
{
    for (const THolderKind& kind : HolderKinds) {
        SCOPED_TRACE(kind.what);
        TempDir temp;
        const std::string path = temp.Path("セーブ.GRIMVAULT2");
        WriteFileBytes(path, "old");
        {
            const THolder holder(path, kind.share, 300ms);
            EXPECT_TRUE(Replace(path, "new").IsOk());
        }
        EXPECT_EQ(ReadFileBytes(path), "new");
        {
            const THolder holder(path, kind.share, 300ms);
            EXPECT_EQ(ReadNow(path), "new");
        }
        EXPECT_EQ(FolderEntries(temp.GetRoot()), std::vector<std::string>{"セーブ.GRIMVAULT2"});
    }
}

TEST(HeldFile, AHoldPastTheWaitIsInUseAndLeavesTheFolderAsItWas)
{
    for (const THolderKind& kind : HolderKinds) {
        SCOPED_TRACE(kind.what);
        TempDir temp;
        const std::string path = temp.Path("セーブ.GRIMVAULT2");
        WriteFileBytes(path, "old bytes, whole");
        WriteFileBytes(temp.Path("Factory.cfg"), "[TOP]{}");
        const std::vector<std::string> before = FolderEntries(temp.GetRoot());
        {
            const THolder holder(path, kind.share, 1h);
            EXPECT_EQ(Replace(path, "new").GetError(), TFileError::InUse);
            EXPECT_EQ(FolderEntries(temp.GetRoot()), before) << "nothing left while the holder holds on";
            std::string bytes;
            const TFileStatus read = Read(path, bytes);
            if (kind.readable) {
                EXPECT_TRUE(read.IsOk());
                EXPECT_EQ(bytes, "old bytes, whole");
            } else {
                EXPECT_EQ(read.GetError(), TFileError::InUse);
            }
        }
        EXPECT_EQ(ReadFileBytes(path), "old bytes, whole");
        EXPECT_EQ(FolderEntries(temp.GetRoot()), before);
    }
}

// The holder the scripts under wine start: a program of its own, beside
// this one, that holds the file until its input ends.
TEST(HeldFile, TheHoldFileProgramHoldsUntilItsInputEnds)
{
    TempDir temp;
    const std::string path = temp.Path("ぼうけんのしょ.GRIMVAULT2");
    WriteFileBytes(path, "old");

    std::wstring program(MAX_PATH, L'\0');
    program.resize(::GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, L"hold-file.exe");
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE inputRead, inputWrite, outputRead, outputWrite;
    ASSERT_TRUE(::CreatePipe(&inputRead, &inputWrite, &inherited, 0));
    ASSERT_TRUE(::CreatePipe(&outputRead, &outputWrite, &inherited, 0));
    ::SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + program + L"\" \"" + Wide(path) + L"\" readwrite";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &process))
        << ::GetLastError();
    ::CloseHandle(inputRead);
    ::CloseHandle(outputWrite);

    std::string line;
    char c = 0;
    DWORD got = 0;
    while (::ReadFile(outputRead, &c, 1, &got, nullptr) && got == 1 && c != '\n')
        line += c;
    EXPECT_EQ(line, "holding " + path);
    EXPECT_EQ(Replace(path, "new").GetError(), TFileError::InUse);

    ::CloseHandle(inputWrite);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    ::CloseHandle(outputRead);
    EXPECT_TRUE(Replace(path, "new").IsOk());
    EXPECT_EQ(ReadFileBytes(path), "new");
}

}  // namespace
}  // namespace kel::test
