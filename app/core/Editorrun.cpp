// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Editorrun.h"


#include <algorithm>
#include <utility>

namespace kel {

// Drives one editing session: a single editor, its recovery journal and the flags that steer the
// end. Unsaved state flows from Edit.RecoverySnapshot through EncodeRecovery into Journal, and
// Journaled remembers the bytes last written so that an unchanged state costs no second write.
// Files left by earlier runs pass through ExamineLeftRun and then AnswerLeftRun. BeginEnd sets
// Ending, EndCatalogue takes one answer at a time and FinishEnd clears the flag, while
// EndWithoutQuestion does all of this in a single call.
TEditorRun::TEditorRun(TFileSystem& files, std::string recoveryFolder)
    : Files(files), Edit(files), Journal(files, std::move(recoveryFolder)), LastJournalWrite(TRunClock::now())
{
}

void TEditorRun::OpenTarget(int index)
{
    Edit.OpenTarget(index);
    // Reached only when Edit.OpenTarget did not throw; after a failed open, a change that was
    // already told stays told.
    DiskChangeTold = false;
}

void TEditorRun::SaveTarget()
{
    Edit.SaveTarget();
    DiskChangeTold = false;
}

bool TEditorRun::SaveTargetAs(const std::string& fileName, bool overwrite)
{
    const bool reopened = Edit.SaveTargetAs(fileName, overwrite);
    if (reopened)
        DiskChangeTold = false;
    return reopened;
}

std::chrono::milliseconds TEditorRun::JournalWait(TRunClock::time_point now) const
{
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - LastJournalWrite);
    // With a pause of 200 ms, a write 50 ms ago leaves 150 ms to wait; one 900 ms ago gives -700,
    // which is raised to 0.
    return std::max(std::chrono::milliseconds{0}, JournalPause - since);
}

std::optional<std::string> TEditorRun::WriteJournal(TRunClock::time_point now)
{
    // Stamped before the attempt, so that a failing write is spaced by JournalPause like one that
    // succeeds.
    LastJournalWrite = now;
    try {
        const TRecoveryState state = Edit.RecoverySnapshot();
        if (state.IsEmpty()) {
            Journal.Remove();
            // With the file gone, the same state coming back later must differ from Journaled, or
            // it would be taken for already written.
            Journaled.clear();
            return std::nullopt;
        }
        std::string bytes = EncodeRecovery(state);
        if (bytes == Journaled)
            return std::nullopt;
        Journal.Write(bytes);
        Journaled = std::move(bytes);
    } catch (const std::exception& error) {
        // Editing goes on; the next write tries again.
        Journaled.clear();
        // exchange gives the old value of the flag, so the first failure returns its message and
        // later ones fall through to nullopt. A write that succeeds does not reset the flag;
        // Restart does.
        if (!std::exchange(JournalFailureTold, true))
            return std::string(error.what());
    }
    return std::nullopt;
}

TLeftRun TEditorRun::ExamineLeftRun(TLeftRecovery left) const
{
    TLeftRun run{std::move(left), std::nullopt, {}};
    // left was moved from above, so the bytes are read through run.Left.
    run.State = DecodeRecovery(run.Left.Bytes);
    // A damaged file leaves State and Offer empty, and IsWorthAsking is then false.
    if (run.State)
        run.Offer = Edit.ExamineRecovery(*run.State);
    return run;
}

TSetAside TEditorRun::SetAsideLeftRun(TLeftRun& left) const
{
    try {
        return {Edit.SetAsideRecovery(left.Left), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

TLeftOutcome TEditorRun::AnswerLeftRun(TLeftRun& left, TRecoveryAnswer answer, TRunClock::time_point now,
                                       std::optional<std::string>& journalFailure)
{
    // Kind starts as Dropped, so Discard passes both branches below and keeps that value.
    TLeftOutcome outcome;
    // Later: the file stays for the next start, which asks again; its lock
    // goes with left.
    if (answer == TRecoveryAnswer::Later) {
        outcome.Kind = TLeftOutcome::TKind::Kept;
        return outcome;
    }
    if (answer == TRecoveryAnswer::Restore) {
        try {
            // State is dereferenced unchecked: Restore may be answered only for a left run whose
            // State was decoded.
            outcome.Restored = Edit.Restore(*left.State);
        } catch (const std::exception& error) {
            // Nothing changed.
            outcome.Kind = TLeftOutcome::TKind::SetAside;
            outcome.Error = error.what();
            outcome.Aside = SetAsideLeftRun(left);
            return outcome;
        }
        outcome.Kind = TLeftOutcome::TKind::Restored;
    }
    // Ours holds what was restored before the other goes.
    journalFailure = WriteJournal(now);
    left.Left.Drop(Files);
    return outcome;
}

TDiskChange TEditorRun::TargetFileChanged()
{
    // During an end or after it, a change on disk is ignored, so no reload replaces the image
    // while the end is deciding about it.
    if (!Edit.IsTargetOpen() || Ending || Ended || !Edit.IsTargetChangedOnDisk())
        return TDiskChange::None;
    if (Edit.IsModified())
        return std::exchange(DiskChangeTold, true) ? TDiskChange::None : TDiskChange::Tell;
    try {
        Edit.OpenTarget(Edit.GetOpenTarget());
    } catch (...) {
        // The image shown stays; SAVE will ask before it replaces the file.
        if (std::exchange(DiskChangeTold, true))
            return TDiskChange::None;
        // The first failed reload reaches the caller as the exception it was. The flag is shared
        // with Tell above, so a failure that follows a Tell stays silent too.
        throw;
    }
    DiskChangeTold = false;
    return TDiskChange::Reloaded;
}

std::optional<std::string> TEditorRun::OpenTargetToWatch() const
{
    if (!Edit.IsTargetOpen())
        return std::nullopt;
    const std::string& fileName = Edit.GetTargetFileName(Edit.GetOpenTarget());
    if (!Files.Exists(fileName).IsOk())
        return std::nullopt;
    return fileName;
}

bool TEditorRun::BeginEnd()
{
    // A caller that gets false does not own the end and must not call FinishEnd, which would clear
    // the Ending of the one that does.
    if (Ending || Ended)
        return false;
    Ending = true;
    return true;
}

TEndStep TEditorRun::EndCatalogue(TEndAnswer answer)
{
    TEndStep step;
    // Giving up returns an empty step, whose question is None, so the end goes on without the
    // catalogue being written.
    if (answer == TEndAnswer::GiveUp)
        return step;
    try {
        switch (answer) {
        case TEndAnswer::Replace:
            Edit.SaveCatalogue(true);
            break;
        case TEndAnswer::KeepTheirs:
            step.CatalogueKeptAside = Edit.KeepCatalogueAside();
            break;
        // First and Retry both try the plain save, so a retry can still lead to the question about
        // a changed file.
        default:
            if (Edit.SaveCatalogue() == TCatalogueSave::ChangedOnDisk)
                step.Question = TEndQuestion::ReplaceChangedCatalogue;
            break;
        }
    } catch (const std::exception& error) {
        // The whole step is replaced. A failure of Replace or KeepTheirs is also offered as a
        // retry, which then goes through the plain save.
        step = {TEndQuestion::RetryCatalogueWrite, error.what(), {}};
    }
    return step;
}

void TEditorRun::FinishEnd(bool ended)
{
    Ending = false;
    Ended = ended;
    // A clean end: nothing is left to recover.
    if (ended)
        Journal.Finish();
}

std::vector<TEndReport> TEditorRun::EndWithoutQuestion()
{
    std::vector<TEndReport> report;
    // Only Ended stops this; an end that is still asking its question is overtaken.
    if (Ended)
        return report;
    Ending = true;
    const auto tell = [&](const std::exception& error) { report.push_back({TEndReport::TKind::Error, error.what()}); };
    bool catalogueKept = true;
    const auto keepAside = [&] {
        try {
            report.push_back({TEndReport::TKind::CatalogueKeptAside, Edit.KeepCatalogueAside()});
        } catch (const std::exception& error) {
            tell(error);
            catalogueKept = false;
        }
    };
    try {
        // The other program's version stays, as a close does by default.
        if (Edit.SaveCatalogue() == TCatalogueSave::ChangedOnDisk)
            keepAside();
    } catch (const std::exception& error) {
        tell(error);
        keepAside();
    }
    TRecoveryState state = Edit.RecoverySnapshot();
    // A catalogue that was saved or kept aside needs no recovery. It stays in the state for the
    // journal only when both the save and keeping it aside failed.
    if (catalogueKept)
        state.Catalogue.reset();
    try {
        if (state.IsEmpty()) {
            Journal.Finish();
        } else {
            Journal.Write(EncodeRecovery(state));
            report.push_back({TEndReport::TKind::KeptForRecovery, Journal.GetPath()});
        }
    } catch (const std::exception& error) {
        tell(error);
    }
    Ending = false;
    Ended = true;
    return report;
}

void TEditorRun::Restart(TLoadedCatalogue loaded, std::vector<std::string> targets)
{
    Edit.AdoptCatalogue(std::move(loaded));
    Edit.SetTargets(std::move(targets));
    Resume();
    // The first journal failure and the first disk change are told afresh after a restart; Resume
    // alone leaves both flags as they were.
    JournalFailureTold = DiskChangeTold = false;
}

void TEditorRun::Resume()
{
    // The journal was finished: its next write starts a file anew.
    Journaled.clear();
    Ending = Ended = false;
}

}  // namespace kel
