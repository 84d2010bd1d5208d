// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the editor on its working folder: the editor, the recovery
// journal that keeps its unsaved work, and the rules of the run's course:
// when the journal is written, how what earlier runs left is offered, what a
// change of the open save on disk means, and one way to end, whether the
// user closes, the session ends or a signal comes. The window asks the
// questions these return and shows what they tell, in its own texts.
#pragma once

#include "Boxeditor.h"

#include "safekeeping/Recovery.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kel {

using TRunClock = std::chrono::steady_clock;

// What a change of the open save's file on disk came to.
enum class TDiskChange {
    None,      // nothing to show, or it was told already
    Reloaded,  // nothing was unsaved: the file's image is open now
    Tell,      // unsaved edits would be lost by a reload: tell the user, once
};

// A question the user's end of the run asks before it goes on.
enum class TEndQuestion {
    None,                     // the end is done
    ReplaceChangedCatalogue,  // another program changed Factory.cfg: replace it?
    RetryCatalogueWrite,      // Factory.cfg could not be written (Error): retry?
};
enum class TEndAnswer {
    First,       // no question asked yet
    Replace,     // ReplaceChangedCatalogue: yes
    KeepTheirs,  // ReplaceChangedCatalogue: no, ours is kept aside
    Retry,       // RetryCatalogueWrite: yes
    GiveUp,      // RetryCatalogueWrite: no
};
struct TEndStep {
    TEndQuestion Question = TEndQuestion::None;
    std::string Error;               // Shift-JIS: why the write failed
    std::string CatalogueKeptAside;  // where ours went when theirs stayed
};

// One line of what an end without questions has to tell, in order.
struct TEndReport {
    enum class TKind { Error, CatalogueKeptAside, KeptForRecovery };
    TKind Kind;
    std::string Text;  // Error: a message (Shift-JIS); otherwise a path (bytes)
};

// Where a recovery file that cannot be used went: Where, or when it could be
// moved nowhere, Error (Shift-JIS) with it left at its path.
struct TSetAside {
    std::string Where;
    std::string Error;
};

// A recovery file an earlier run left, as the run offers it.
struct TLeftRun {
    TLeftRecovery Left;
    std::optional<TRecoveryState> State;  // none: damaged
    TRecoveryOffer Offer;                 // what State would bring back
    // Whether to ask at all: an offer that brings nothing back is dropped.
    bool IsWorthAsking() const { return State && !Offer.IsEmpty(); }
};
enum class TRecoveryAnswer { Restore, Discard, Later };
struct TLeftOutcome {
    enum class TKind { Kept, Restored, Dropped, SetAside };
    TKind Kind = TKind::Dropped;
    TRecoveryOffer Restored;  // Restored: what came back, and where the rest was kept
    std::string Error;        // SetAside: why the restore failed (Shift-JIS)
    TSetAside Aside;          // SetAside: where the file went
};

class TEditorRun {
public:
    // The journal keeps its files under recoveryFolder (bytes); every file
    // goes through files, which must outlive the run.
    TEditorRun(TFileSystem& files, std::string recoveryFolder);

    TItemBoxEditor& Editor() { return Edit; }
    const TItemBoxEditor& Editor() const { return Edit; }

    // The save operations that show a file's state anew: a change on disk
    // is told again after them.
    void OpenTarget(int index);
    void SaveTarget();
    bool SaveTargetAs(const std::string& fileName, bool overwrite);

    // The journal. A change goes to disk at once after a quiet spell; a
    // burst of changes after it waits until JournalPause has passed since
    // the last write. How long to wait now:
    static constexpr std::chrono::milliseconds JournalPause{200};
    std::chrono::milliseconds JournalWait(TRunClock::time_point now) const;
    // Writes what the run would lose now, or removes the file when nothing.
    // A failure lets the editing go on; its reason (Shift-JIS) is returned
    // the first time only, for the user to hear of it once.
    std::optional<std::string> WriteJournal(TRunClock::time_point now);
    const std::string& GetJournalPath() const { return Journal.GetPath(); }

    // Recovery: the files earlier runs on this folder left, each examined
    // against the editor as it is when it comes to be offered.
    std::vector<TLeftRecovery> FindLeftRuns() { return Journal.FindLeft(); }
    TLeftRun ExamineLeftRun(TLeftRecovery left) const;
    // A damaged file goes where no later start offers it again.
    TSetAside SetAsideLeftRun(TLeftRun& left) const;
    // What the answer does: Later keeps the file for the next start; Restore
    // brings back what fits (a failed one sets the file aside, nothing
    // changed); Restore and Discard then drop the file once the journal holds
    // what was restored. journalFailure as WriteJournal's.
    TLeftOutcome AnswerLeftRun(TLeftRun& left, TRecoveryAnswer answer, TRunClock::time_point now,
                               std::optional<std::string>& journalFailure);

    // The open save's folder changed on disk: reloads the save when nothing
    // is unsaved, or says to tell the user, once until the save is shown
    // anew. A failed reload raises once too, with the image shown kept.
    TDiskChange TargetFileChanged();
    // The open save's file, to be watched, when it is there.
    std::optional<std::string> OpenTargetToWatch() const;

    // The end. The user's (a close, a move to another folder): BeginEnd,
    // then, once the unsaved save is dealt with, EndCatalogue with each
    // answer until it asks nothing, and FinishEnd; a close that stays open
    // calls FinishEnd(false) and the run goes on.
    bool IsEnded() const { return Ended; }
    bool IsEnding() const { return Ending; }
    // False while another end asks or after the run ended.
    bool BeginEnd();
    TEndStep EndCatalogue(TEndAnswer answer);
    // ended: a clean end; nothing is left to recover.
    void FinishEnd(bool ended);
    // The end when no one may be there to answer (a signal, a session that
    // ends without interaction): the catalogue written as a close writes it,
    // or kept aside when the file changed or cannot be written; the open
    // save's unsaved edits stay in the journal for the next start. Returns
    // what a box would have said; nothing once the run has ended.
    std::vector<TEndReport> EndWithoutQuestion();
    // After an end, the run goes on as it was, with a journal of its own.
    void Resume();
    // The same on the working folder as it is now: its catalogue adopted,
    // its saves listed, as at a start.
    void Restart(TLoadedCatalogue loaded, std::vector<std::string> targets);

private:
    TFileSystem& Files;
    TItemBoxEditor Edit;
    TRecoveryJournal Journal;
    // What the journal holds now, and when it was last written.
    std::string Journaled;
    TRunClock::time_point LastJournalWrite{};
    bool JournalFailureTold = false;
    bool DiskChangeTold = false;
    bool Ending = false;
    bool Ended = false;
};

}  // namespace kel
