// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A run's catalogue against ours, item by item: what bringing it back adds,
// changes and removes, which of its items cannot come back, the items it
// leaves, and the same as single edits for the history. Items are matched
// by caption through an index built once, so each takes time in proportion
// to the catalogues, whatever their size.
#pragma once

#include "Catalogue.h"

#include <utility>
#include <vector>

namespace kel {

class TKELConfigElement;

struct TItemDiff {
    // Our rows that the run's catalogue lacks, in order.
    std::vector<int> Removed;
    // The run's rows that we lack, and the pairs (our row, the run's row)
    // that hold an item otherwise, both in the run's order.
    std::vector<int> Added;
    std::vector<std::pair<int, int>> Changed;
    // The run's rows that would be added or changed but whose codes cannot
    // be read, so that a slot looking for its name would fail on them: left out.
    std::vector<int> SetAside;

    std::size_t EditCount() const { return Removed.size() + Added.size() + Changed.size(); }
};

// ours and theirs are catalogue roots, whose items' captions are unique.
TItemDiff DiffItems(const TKELConfigElement& ours, const TKELConfigElement& theirs);

// Whether every item of ours that diff leaves as it is has codes that can
// be read; the items diff brings have them.
bool StaysReadable(const TKELConfigElement& ours, const TItemDiff& diff);

// Our items (ours, as contents) once diff is brought back: ours in their
// order, the removed left out and the changed holding the run's values
// (their children stay, as an edit keeps them), then the added in the run's order.
std::vector<TItemContent> ItemsAfter(const std::vector<TItemContent>& ours, const TKELConfigElement& theirs,
                                     const TItemDiff& diff);

// Brings diff into ours as ItemsAfter describes it. Each removal moves the
// rows after it: for many removals, filling the list anew with ItemsAfter
// takes less time. Raises what the tree raises, with ours partly changed.
void ApplyItems(TKELConfigElement& ours, const TKELConfigElement& theirs, const TItemDiff& diff);

// One edit of the items, at Index of the list as it stands when it is made.
struct TItemStep {
    enum class TKind { Remove, Add, Change };
    TKind Kind = TKind::Change;
    int Index = 0;
    TItemContent Before;  // what a removed or changed row held
    TItemContent After;   // what an added or changed row holds
};
// diff as single edits that lead from ours to ItemsAfter: the removals from
// the last row up, then the additions and changes in the run's order.
std::vector<TItemStep> ItemSteps(const std::vector<TItemContent>& ours, const TKELConfigElement& theirs,
                                 const TItemDiff& diff);

}  // namespace kel
