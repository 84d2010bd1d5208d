// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as a process that ends the way processes do: a signal while a
// question is open, a kill after an edit, during a save or during the
// recovery file's write. Each run is a child process; the next start is the
// editor's core on the same folder, which finds what the run left.
#include "tests/core/Editorprobe.h"
#include "tests/core/Savefiles.h"

#include "app/core/Boxeditor.h"
#include "safekeeping/Recovery.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

extern char** environ;

namespace kel::test {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// The editor running in a folder, with its standard output and error read.
class TEditorProcess {
public:
    TEditorProcess(const std::string& folder, const std::vector<std::string>& steps)
    {
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<std::string> args{KEL_SESSION_CHILD, folder};
        args.insert(args.end(), steps.begin(), steps.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(::posix_spawn(&Pid, KEL_SESSION_CHILD, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        Out = out[0];
        Err = err[0];
    }
    ~TEditorProcess()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
        ::close(Out);
        ::close(Err);
    }

    // Waits for a line of the standard output; false after the time out.
    bool WaitFor(const std::string& line, std::chrono::milliseconds timeout = 60s)
    {
        const auto end = TClock::now() + timeout;
        while (Said.find(line + "\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - TClock::now());
            pollfd ready{Out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char bytes[256];
            const ssize_t got = ::read(Out, bytes, sizeof bytes);
            if (got <= 0)
                return false;
            Said.append(bytes, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Sends signal and waits for the end; the status as waitpid gives it.
    int End(int signal, std::chrono::milliseconds* took = nullptr)
    {
        const auto start = TClock::now();
        ::kill(Pid, signal);
        int status = 0;
        ::waitpid(Pid, &status, 0);
        Pid = -1;
        if (took != nullptr)
            *took = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start);
        return status;
    }

    std::string Errors() const
    {
        std::string text;
        char bytes[4096];
        for (ssize_t got; (got = ::read(Err, bytes, sizeof bytes)) > 0;)
            text.append(bytes, static_cast<std::size_t>(got));
        return text;
    }

private:
    pid_t Pid = -1;
    int Out = -1;
    int Err = -1;
    std::string Said;
};

class Session : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir data;

    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", data.GetRoot().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", data.Path("config").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 9, 2, 0, 0}});
        folder.WriteFactory({{"A", {7, 0, 0}}});
    }
    std::string Folder() const { return folder.GetRoot().string(); }
    std::string Recovery() const { return data.Path("GRIM VAULT 2 ITEM BOX EDITOR/recovery"); }
    // A whole recovery file is on disk (not one of the writer's hidden
    // temporary ones); false after the time out.
    bool WaitForRecoveryFile() const
    {
        const auto end = TClock::now() + 60s;
        for (; TClock::now() < end; std::this_thread::sleep_for(10ms)) {
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(Recovery(), missing))
                if (entry.path().filename().string().front() != '.')
                    return true;
        }
        return false;
    }

    // The next start: the editor's core on the folder, and what the run left.
    struct TNextStart {
        std::unique_ptr<TItemBoxEditor> Editor = std::make_unique<TItemBoxEditor>();
        std::vector<TLeftRecovery> Left;
        std::optional<TRecoveryState> State;
    };
    TNextStart NextStart() const
    {
        TNextStart next;
        next.Editor->LoadCatalogue(FactoryFileName);
        next.Editor->SetTargets({TargetFileName("Save")});
        TRecoveryJournal journal(RealFileSystem(), Recovery());
        next.Left = journal.FindLeft();
        if (next.Left.size() == 1)
            next.State = DecodeRecovery(next.Left.front().Bytes);
        return next;
    }
};

const std::string NewItem = Sjis("新しいアイテム");

// With unsaved edits and the question about them open, each signal ends the
// editor at once: the catalogue is written, the slot edit kept for the next
// start, and the process ends by the signal.
TEST_F(Session, SignalWhileTheQuestionIsOpenEndsWithoutIt)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        SetUp();
        const std::string before = ReadFileBytes(folder.Path("Save.GRIMVAULT2"));
        TEditorProcess editor(Folder(), {"open:Save", "take:1", "clear:0", "close"});
        ASSERT_TRUE(editor.WaitFor("question"));
        std::chrono::milliseconds took{};
        const int status = editor.End(signal, &took);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_LT(took, 5s) << "ends at once; took " << took.count() << " ms";
        EXPECT_NE(ReadFileBytes(folder.Path(FactoryFileName)).find(NewItem), std::string::npos);
        EXPECT_EQ(ReadFileBytes(folder.Path("Save.GRIMVAULT2")), before) << "the save is written only when asked";
        EXPECT_NE(editor.Errors().find("recovery"), std::string::npos) << "says where the edits are kept";

        TNextStart next = NextStart();
        ASSERT_TRUE(next.State.has_value());
        EXPECT_FALSE(next.State->Catalogue.has_value()) << "written, nothing to recover";
        const TRecoveryOffer offer = next.Editor->ExamineRecovery(*next.State);
        EXPECT_EQ(offer.SlotCount, 1);
        next.Editor->Restore(*next.State);
        EXPECT_EQ(next.Editor->GetSlotLines()[0], "- no item -");
        next.Left.front().Drop(RealFileSystem());
    }
}

// A kill gives no chance to do anything: what was done a second before is
// in the recovery file all the same.
TEST_F(Session, KilledAfterAnEditLeavesItForTheNextStart)
{
    const struct {
        const char* what;
        std::vector<std::string> steps;
        int slots;
        std::vector<std::string> added;
    } cases[] = {
        {"a slot cleared", {"open:Save", "clear:0"}, 1, {}},
        {"an item made", {"open:Save", "take:1"}, 0, {NewItem}},
        {"both", {"open:Save", "take:1", "clear:1", "clear:0"}, 2, {NewItem}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        {
            TEditorProcess editor(Folder(), c.steps);
            ASSERT_TRUE(editor.WaitFor("ready"));
            std::this_thread::sleep_for(1s);
            editor.End(SIGKILL);
        }
        TNextStart next = NextStart();
        ASSERT_TRUE(next.State.has_value());
        const TRecoveryOffer offer = next.Editor->ExamineRecovery(*next.State);
        EXPECT_EQ(offer.SlotCount, c.slots);
        EXPECT_EQ(offer.Added, c.added);
        next.Editor->Restore(*next.State);
        EXPECT_EQ(next.Editor->IsModified(), c.slots > 0);
        EXPECT_EQ(TItemBoxEditorProbe::FactoryCaptions(*next.Editor).size(), 1 + c.added.size());
        next.Left.front().Drop(RealFileSystem());
    }
}

// Killed at any moment of SAVE or of the recovery file's write, the file
// holds one whole version or the other.
TEST_F(Session, KilledWhileWritingLeavesWholeFiles)
{
    std::minstd_rand random(42);
    std::string empty = ReadFileBytes(folder.Path("Save.GRIMVAULT2"));
    empty.replace(0x5C4, 4, std::string(4, '\0'));
    const std::string filled = ReadFileBytes(folder.Path("Save.GRIMVAULT2"));
    // A big catalogue makes the recovery file's writes long enough to hit.
    std::vector<TCatalogueItem> items{{"A", {7, 0, 0}}};
    for (int i = 0; i < 20000; ++i)
        items.push_back({"Item " + std::to_string(i), {i % 200 + 10, i / 200, 0}});
    folder.WriteFactory(items);
    for (int round = 0; round < 6; ++round) {
        const bool saving = round % 2 == 0;
        SCOPED_TRACE(std::string(saving ? "during SAVE, round " : "during the recovery file's write, round ") +
                     std::to_string(round));
        {
            TEditorProcess editor(Folder(), {"open:Save", "take:1", saving ? "save-loop" : "edit-loop"});
            ASSERT_TRUE(editor.WaitFor("ready"));
            // On a loaded machine the first write of the big catalogue may
            // take longer than the wait below: the kill is to hit a later one.
            ASSERT_TRUE(WaitForRecoveryFile());
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 700));
            editor.End(SIGKILL);
        }
        const std::string save = ReadFileBytes(folder.Path("Save.GRIMVAULT2"));
        EXPECT_TRUE(save == empty || save == filled) << "a whole version";
        TNextStart next = NextStart();
        ASSERT_EQ(next.Left.size(), 1u);
        ASSERT_TRUE(next.State.has_value()) << "a whole recovery file";
        EXPECT_TRUE(next.State->Catalogue.has_value());
        EXPECT_EQ(next.Editor->ExamineRecovery(*next.State).Added, std::vector<std::string>{NewItem});
        next.Left.front().Drop(RealFileSystem());
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}, {1, 9, 2, 0, 0}});
    }
}

}  // namespace
}  // namespace kel::test
