// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file another program holds open, as a game holds its save or a virus
// scanner a file just written: a short hold is waited out; a longer one is
// reported as the file being in use, and the failed save leaves the file
// and its folder as they were, whatever the holder shares.
#include "../config/Filecases.h"

#include "config/Filelayer.h"
#include "config/Filemsg.h"
#include "config/Safefile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace kel {
namespace {

using namespace std::chrono_literals;

std::wstring Wide(const std::string& utf8)
{
    return test::PathOf(utf8).wstring();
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

std::string ReadThroughLayer(const std::string& path)
{
    TReadFile file(RealFileLayer(), path);
    std::string bytes(64, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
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
        test::TempDir temp;
        const std::string path = temp.Path("セーブ.GRIMVAULT2");
        test::WriteFileBytes(path, "old");
        {
            const THolder holder(path, kind.share, 300ms);
            WriteFileSafely(RealFileLayer(), path, "new");
        }
        EXPECT_EQ(test::ReadFileBytes(path), "new");
        {
            const THolder holder(path, kind.share, 300ms);
            EXPECT_EQ(ReadThroughLayer(path), "new");
        }
        EXPECT_EQ(test::FolderEntries(temp.GetRoot()), std::vector<std::string>{"セーブ.GRIMVAULT2"});
    }
}

// On a drive without hard links (FAT) the save goes on to the replace
// itself, which meets the holder there.
TEST(HeldFile, AHoldPastTheWaitIsInUseAndLeavesTheFolderAsItWas)
{
    for (const THolderKind& kind : HolderKinds) {
        for (const bool hardLinks : {true, false}) {
            SCOPED_TRACE(std::string(kind.what) + (hardLinks ? "" : ", without hard links"));
            test::TempDir temp;
            const std::string path = temp.Path("セーブ.GRIMVAULT2");
            test::WriteFileBytes(path, "old bytes, whole");
            test::WriteFileBytes(temp.Path("Factory.cfg"), "[TOP]{}");
            const std::vector<std::string> before = test::FolderEntries(temp.GetRoot());
            test::TFaultLayer layer;
            layer.Step = test::TStep::Link;
            layer.Nth = hardLinks ? 0 : 1;
            layer.Error = EPERM;
            {
                const THolder holder(path, kind.share, 1h);
                const Exception e = test::ErrorOf([&] { WriteFileSafely(layer, path, "new"); });
                EXPECT_EQ(e.GetKind(), TErrorKind::InUse);
                EXPECT_EQ(e.what(), InUseWriteMessage(path));
                EXPECT_EQ(test::FolderEntries(temp.GetRoot()), before) << "nothing left while the holder holds on";
                if (kind.readable) {
                    EXPECT_EQ(ReadThroughLayer(path), "old bytes, whole");
                } else {
                    const Exception read = test::ErrorOf([&] { ReadThroughLayer(path); });
                    EXPECT_EQ(read.GetKind(), TErrorKind::InUse);
                    EXPECT_EQ(read.what(), InUseReadMessage(path));
                }
            }
            EXPECT_EQ(test::ReadFileBytes(path), "old bytes, whole");
            EXPECT_EQ(test::FolderEntries(temp.GetRoot()), before);
        }
    }
}

// The holder the scripts under wine start: a program of its own, beside
// this one, that holds the file until its input ends.
TEST(HeldFile, TheHoldFileProgramHoldsUntilItsInputEnds)
{
    test::TempDir temp;
    const std::string path = temp.Path("ぼうけんのしょ.GRIMVAULT2");
    test::WriteFileBytes(path, "old");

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
    EXPECT_EQ(test::ErrorOf([&] { WriteFileSafely(RealFileLayer(), path, "new"); }).GetKind(), TErrorKind::InUse);

    ::CloseHandle(inputWrite);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    ::CloseHandle(outputRead);
    WriteFileSafely(RealFileLayer(), path, "new");
    EXPECT_EQ(test::ReadFileBytes(path), "new");
}

}  // namespace
}  // namespace kel
