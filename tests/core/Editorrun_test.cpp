// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The run's rules without a window: when the journal is written, how the
// end goes for the user and without questions, what a change on disk
// means, and how what an earlier run left is answered.
#include "Savefiles.h"

#include "app/core/Editorrun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel::test {
namespace {

using namespace std::chrono_literals;

// Runs a TEditorRun over real files: the save and Factory.cfg in a working folder, the recovery
// journal in a separate temporary one. The tests edit through Editor(), rewrite files behind the
// run's back, and compare what it answers with what is then on disk. Left() looks through a second
// journal on the same folder, as a later start would; a living run holds its own file back, so a
// test that wants to find it resets run first.
class EditorRun : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir data;
    // Declared last, so it is destroyed first and lets go of its files before the two folders are
    // taken away.
    std::unique_ptr<TEditorRun> run;

    void SetUp() override
    {
        folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
        folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
        run = Start();
    }

    std::unique_ptr<TEditorRun> Start() const
    {
        auto started = std::make_unique<TEditorRun>(RealFileSystem(), data.Path("recovery"));
        started->Restart(ReadCatalogue(RealFileSystem(), FactoryFileName), {TargetFileName("Save")});
        return started;
    }
    TItemBoxEditor& Editor() { return run->Editor(); }
    // What the next start on the folder finds.
    std::vector<TLeftRecovery> Left() const { return TRecoveryJournal(RealFileSystem(), data.Path("recovery")).FindLeft(); }
    static void WriteBytes(const std::string& name, const std::string& bytes) { WriteFileBytes(name, bytes); }
};

TEST_F(EditorRun, TheJournalWaitsOnlyWithinAPauseOfItsLastWrite)
{
    const TRunClock::time_point written = TRunClock::now();
    run->WriteJournal(written);
    // The wait is what remains of 200 ms: 50 ms after the write leaves 150 ms, and from 200 ms on
    // it stays at 0 instead of going negative. Times are passed in, so nothing sleeps.
    const struct {
        std::chrono::milliseconds since, wait;
    } cases[] = {{0ms, 200ms}, {50ms, 150ms}, {200ms, 0ms}, {5000ms, 0ms}};
    for (const auto& c : cases)
        EXPECT_EQ(run->JournalWait(written + c.since), c.wait) << c.since.count();
}

TEST_F(EditorRun, TheJournalHoldsWhatWouldBeLostAndGoesWhenNothingIs)
{
    Editor().OpenTarget(0);
    Editor().FillSlot(1, 0, 3);
    // The result says whether there is a failure to tell the user, not whether a file was written.
    EXPECT_FALSE(run->WriteJournal(TRunClock::now()));
    EXPECT_EQ(Left().size(), 0u) << "our own is never offered while we run";
    const std::string path = run->GetJournalPath();
    ASSERT_TRUE(std::filesystem::exists(path));
    Editor().Undo();
    run->WriteJournal(TRunClock::now());
    EXPECT_FALSE(std::filesystem::exists(path)) << "undone to what the file holds";
}

TEST_F(EditorRun, AFailedJournalWriteIsToldOnce)
{
    // A file where the journal's folder must go.
    WriteBytes(data.Path("recovery"), "x");
    Editor().OpenTarget(0);
    Editor().FillSlot(1, 0, 3);
    EXPECT_TRUE(run->WriteJournal(TRunClock::now()));
    // A new edit gives the journal something else to write, so the quiet answer below is about the
    // failure already told, not about unchanged work.
    Editor().FillSlot(2, 0, 3);
    EXPECT_FALSE(run->WriteJournal(TRunClock::now()));
}

TEST_F(EditorRun, TheUsersEndAsksWhenTheCatalogueChangedOnDiskAndKeepsWhatIsAnswered)
{
    struct {
        TEndAnswer answer;
        bool oursOnDisk, keptAside;
    } const cases[] = {{TEndAnswer::Replace, true, false}, {TEndAnswer::KeepTheirs, false, true}};
    for (const auto& c : cases) {
        run.reset();  // its lock goes first
        folder.WriteFactory({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}});
        run = Start();
        // A is removed in memory only and the file is then rewritten, so ours and theirs differ
        // and the end has something to ask.
        Editor().RemoveItem(0);
        folder.WriteFactory({{"Theirs", {9, 0, 0}}});
        const std::string theirs = ReadFileBytes(FactoryFileName);
        ASSERT_TRUE(run->BeginEnd());
        EXPECT_FALSE(run->BeginEnd()) << "one end at a time";
        // First carries no answer yet; the same end then goes on with the user's answer, without a
        // second BeginEnd.
        EXPECT_EQ(run->EndCatalogue(TEndAnswer::First).Question, TEndQuestion::ReplaceChangedCatalogue);
        const TEndStep step = run->EndCatalogue(c.answer);
        EXPECT_EQ(step.Question, TEndQuestion::None);
        // Any difference from their bytes means ours was written, as after Replace; after
        // KeepTheirs the file is untouched.
        EXPECT_EQ(ReadFileBytes(FactoryFileName) != theirs, c.oursOnDisk);
        EXPECT_EQ(!step.CatalogueKeptAside.empty(), c.keptAside);
        run->FinishEnd(true);
        EXPECT_TRUE(run->IsEnded());
        EXPECT_FALSE(run->BeginEnd());
        EXPECT_TRUE(run->EndWithoutQuestion().empty()) << "an ended run has nothing more to do";
        EXPECT_TRUE(Left().empty());
    }
}

TEST_F(EditorRun, ACloseThatStaysOpenLetsTheRunGoOn)
{
    ASSERT_TRUE(run->BeginEnd());
    // False gives up the claim BeginEnd took, so a later close can begin; after true, BeginEnd
    // stays refused.
    run->FinishEnd(false);
    EXPECT_FALSE(run->IsEnded());
    EXPECT_TRUE(run->BeginEnd());
}

TEST_F(EditorRun, AnEndWithoutQuestionsKeepsTheirCatalogueAndJournalsTheUnsavedSave)
{
    Editor().OpenTarget(0);
    Editor().FillSlot(1, 0, 3);
    Editor().RemoveItem(1);
    folder.WriteFactory({{"Theirs", {9, 0, 0}}});
    const std::string theirs = ReadFileBytes(FactoryFileName);
    const std::vector<TEndReport> report = run->EndWithoutQuestion();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].Kind, TEndReport::TKind::CatalogueKeptAside);
    EXPECT_EQ(report[1].Kind, TEndReport::TKind::KeptForRecovery);
    EXPECT_EQ(ReadFileBytes(FactoryFileName), theirs);
    EXPECT_TRUE(run->IsEnded());
    // The run goes before the look, because a journal still held by its owner is not offered.
    run.reset();
    const std::vector<TLeftRecovery> left = Left();
    ASSERT_EQ(left.size(), 1u);
    const std::optional<TRecoveryState> state = DecodeRecovery(left.front().Bytes);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->Save);
    EXPECT_FALSE(state->Catalogue) << "kept aside already";
}

TEST_F(EditorRun, AChangeOnDiskReloadsWhatIsSavedAndIsToldOnceOverUnsavedEdits)
{
    Editor().OpenTarget(0);
    EXPECT_EQ(run->TargetFileChanged(), TDiskChange::None);
    folder.WriteTarget("Save", {{0, 8, 1, 0, 0}});
    EXPECT_EQ(run->TargetFileChanged(), TDiskChange::Reloaded);
    EXPECT_NE(Editor().GetSlotLines()[0].find('1'), std::string::npos);
    Editor().FillSlot(1, 0, 3);
    folder.WriteTarget("Save", {{0, 9, 1, 0, 0}});
    EXPECT_EQ(run->TargetFileChanged(), TDiskChange::Tell);
    EXPECT_EQ(run->TargetFileChanged(), TDiskChange::None) << "told once";
    run->SaveTarget();
    folder.WriteTarget("Save", {{0, 9, 2, 0, 0}});
    // The edit comes after the file was rewritten but before the run looks: unsaved work at the
    // moment of asking is what turns a reload into a Tell.
    Editor().FillSlot(2, 0, 3);
    EXPECT_EQ(run->TargetFileChanged(), TDiskChange::Tell) << "told again once the save was shown anew";
}

TEST_F(EditorRun, WhatAnEarlierRunLeftIsRestoredKeptForLaterOrSetAside)
{
    Editor().OpenTarget(0);
    Editor().FillSlot(1, 0, 3);
    run->EndWithoutQuestion();
    run.reset();
    // Damaged files next to it are set aside, never offered.
    run = Start();
    std::vector<TLeftRecovery> found = run->FindLeftRuns();
    ASSERT_EQ(found.size(), 1u);
    TLeftRun left = run->ExamineLeftRun(std::move(found.front()));
    ASSERT_TRUE(left.IsWorthAsking());
    std::optional<std::string> failure;
    EXPECT_EQ(run->AnswerLeftRun(left, TRecoveryAnswer::Later, TRunClock::now(), failure).Kind,
              TLeftOutcome::TKind::Kept);
    // A found journal is held by whoever found it, so it is let go before the next look; otherwise
    // the list would come back empty.
    left = {};
    found = run->FindLeftRuns();
    ASSERT_EQ(found.size(), 1u) << "offered again at the next look";
    left = run->ExamineLeftRun(std::move(found.front()));
    EXPECT_EQ(run->AnswerLeftRun(left, TRecoveryAnswer::Restore, TRunClock::now(), failure).Kind,
              TLeftOutcome::TKind::Restored);
    EXPECT_FALSE(failure);
    EXPECT_TRUE(Editor().IsModified());
    left = {};
    EXPECT_TRUE(run->FindLeftRuns().empty()) << "ours holds it now, the other went";

    std::vector<TLeftRecovery> damaged;
    // Built by hand, with no file written: what counts is that the text does not decode, which
    // leaves State empty and nothing to ask about.
    damaged.push_back({data.Path("damaged.journal"), {}, {}, "not a journal"});
    TLeftRun broken = run->ExamineLeftRun(std::move(damaged.front()));
    EXPECT_FALSE(broken.State);
    EXPECT_FALSE(broken.IsWorthAsking());
}

}  // namespace
}  // namespace kel::test
