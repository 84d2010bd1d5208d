// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Edithistory.h"

#include <utility>

namespace kel {

// Keeps done and undone edits in one list, split at Applied, which Undo and Redo move only after
// the step has returned. Neither checks its index, so CanUndo or CanRedo must hold first. Serials
// are not reused, so comparing them tells whether a kind is back at its clean point.
void TEditHistory::Undo()
{
    Edits[Applied - 1].Undo();
    --Applied;
}

void TEditHistory::Redo()
{
    Edits[Applied].Redo();
    ++Applied;
}

void TEditHistory::Record(TEditKind kind, std::function<void()> undo, std::function<void()> redo)
{
    // A clean point among the edits dropped is reached no more.
    for (std::size_t i = Applied; i < Edits.size(); ++i) {
        if (Edits[i].Serial == CleanSlots)
            CleanSlots = Unreachable;
        if (Edits[i].Serial == CleanCatalogue)
            CleanCatalogue = Unreachable;
    }
    Edits.erase(Edits.begin() + static_cast<std::ptrdiff_t>(Applied), Edits.end());
    Edits.push_back({kind, NextSerial++, std::move(undo), std::move(redo)});
    // The dropped edit can no longer be undone, so its serial is kept: LastEdit then returns that
    // instead of 0, which would mean no edit was ever made.
    if (Edits.size() > Limit) {
        (Edits.front().Kind == TEditKind::Slots ? ForgottenSlots : ForgottenCatalogue) = Edits.front().Serial;
        Edits.erase(Edits.begin());
    }
    Applied = Edits.size();
}

std::uint64_t TEditHistory::LastEdit(TEditKind kind) const
{
    for (std::size_t i = Applied; i > 0; --i)
        if (Edits[i - 1].Kind == kind)
            return Edits[i - 1].Serial;
    return kind == TEditKind::Slots ? ForgottenSlots : ForgottenCatalogue;
}

void TEditHistory::ForgetSlotEdits()
{
    // Applied counts both kinds, so the catalogue edits already done are counted before the erase
    // shifts positions.
    std::size_t applied = 0;
    for (std::size_t i = 0; i < Applied; ++i)
        applied += Edits[i].Kind == TEditKind::Slots ? 0 : 1;
    std::erase_if(Edits, [](const TEdit& edit) { return edit.Kind == TEditKind::Slots; });
    Applied = applied;
    ForgottenSlots = 0;
    CleanSlots = 0;
}

void TEditHistory::Clear()
{
    Edits.clear();
    Applied = 0;
    CleanSlots = CleanCatalogue = 0;
    ForgottenSlots = ForgottenCatalogue = 0;
}

}  // namespace kel
