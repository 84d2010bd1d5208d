// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's history of edits, for undo and redo: the slots' edits and the
// catalogue's in one line, newest last, each kind with the clean point that
// SAVE (for the slots) or a write of the catalogue marks. The history holds
// the steps; the editor does them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kel {

enum class TEditKind { Slots, Catalogue };

class TEditHistory {
public:
    // More than anyone undoes; each slot edit keeps two images.
    static constexpr std::size_t Limit = 1000;

    bool CanUndo() const { return Applied > 0; }
    bool CanRedo() const { return Applied < Edits.size(); }
    // Each runs the step; only when it succeeds does the history move.
    void Undo();
    void Redo();
    // An edit that was just done; it drops what could have been redone.
    void Record(TEditKind kind, std::function<void()> undo, std::function<void()> redo);

    // The serial number of the last edit of kind that is done; 0: none.
    std::uint64_t LastEdit(TEditKind kind) const;
    // Whether the edits of kind are as at their clean point.
    bool IsClean(TEditKind kind) const { return LastEdit(kind) == CleanPoint(kind); }
    // The state now is kind's clean point.
    void MarkClean(TEditKind kind) { CleanPoint(kind) = LastEdit(kind); }
    // The slots' edits go, and the state now is their clean point (a save opened).
    void ForgetSlotEdits();
    // Every edit goes; both kinds are clean (a catalogue adopted).
    void Clear();

private:
    // Serial numbers mark the clean points; 0: before any edit.
    struct TEdit {
        TEditKind Kind;
        std::uint64_t Serial;
        std::function<void()> Undo;
        std::function<void()> Redo;
    };
    // A clean point whose edit was dropped: no state reaches it again.
    static constexpr std::uint64_t Unreachable = ~std::uint64_t{0};

    std::uint64_t& CleanPoint(TEditKind kind) { return kind == TEditKind::Slots ? CleanSlots : CleanCatalogue; }
    std::uint64_t CleanPoint(TEditKind kind) const { return kind == TEditKind::Slots ? CleanSlots : CleanCatalogue; }

    std::vector<TEdit> Edits;
    std::size_t Applied = 0;  // Edits[0, Applied) are done
    std::uint64_t NextSerial = 1;
    std::uint64_t CleanSlots = 0;
    std::uint64_t CleanCatalogue = 0;
    // The last edit of each kind that fell off the front.
    std::uint64_t ForgottenSlots = 0;
    std::uint64_t ForgottenCatalogue = 0;
};

}  // namespace kel
