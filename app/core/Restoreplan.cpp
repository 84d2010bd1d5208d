// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Restoreplan.h"

#include "config/Kelcfg_tree.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace kel {

namespace {

// Each item's row by caption; the captions stay in the tree while it is used.
std::unordered_map<std::string_view, int> RowsByCaption(const TKELConfigElement& root)
{
    std::unordered_map<std::string_view, int> rows;
    rows.reserve(static_cast<std::size_t>(root.GetElementCount()));
    // emplace leaves an existing key alone, so if a caption came twice the first row would be the
    // one found.
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i)
        rows.emplace(root.GetElements(i)->GetCaption(), i);
    return rows;
}

bool HasCodes(const TKELConfigElement& item)
{
    // The codes are read only to see whether that throws. Exceptions of other types than Exception
    // pass through to the caller.
    try {
        (void)ReadItemCodes(item);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A changed row: the run's caption and values, our children.
TItemContent Changed(const TItemContent& ours, const TKELConfigElement& theirs)
{
    TItemContent content = ours;
    content.Caption = theirs.GetCaption();
    content.Values.clear();
    for (std::int32_t i = 0; i < theirs.GetValueCount(); ++i)
        content.Values.emplace_back(theirs.GetValues(i)->GetName(), theirs.GetValues(i)->GetText());
    return content;
}

}  // namespace

TItemDiff DiffItems(const TKELConfigElement& ours, const TKELConfigElement& theirs)
{
    // For ours A, B, C and theirs B (with other values), D, A, the result is Changed (1, 0), Added
    // 1 and Removed 2, provided the codes of B and D can be read.
    TItemDiff diff;
    const std::unordered_map<std::string_view, int> ourRows = RowsByCaption(ours);
    std::vector<bool> kept(static_cast<std::size_t>(ours.GetElementCount()));
    for (std::int32_t j = 0; j < theirs.GetElementCount(); ++j) {
        const TKELConfigElement& item = *theirs.GetElements(j);
        const auto our = ourRows.find(item.GetCaption());
        // Marked before the codes are checked: when the run's version is set aside as unreadable,
        // our row of that caption stays untouched instead of counting as removed.
        if (our != ourRows.end())
            kept[static_cast<std::size_t>(our->second)] = true;
        // Equal items are skipped before the code check, so an unreadable item that both sides
        // hold alike is not set aside.
        if (our != ourRows.end() && SameElement(*ours.GetElements(our->second), item))
            continue;
        if (!HasCodes(item))
            diff.SetAside.push_back(j);
        else if (our == ourRows.end())
            diff.Added.push_back(j);
        else
            diff.Changed.emplace_back(our->second, j);
    }
    // Walking upwards leaves Removed in ascending order, which the backward deletions and the
    // binary search in ItemSteps depend on.
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i])
            diff.Removed.push_back(static_cast<int>(i));
    return diff;
}

void ApplyItems(TKELConfigElement& ours, const TKELConfigElement& theirs, const TItemDiff& diff)
{
    // Changes come first, while the row numbers in diff still match ours; the removals below shift
    // them.
    for (const auto& [row, theirRow] : diff.Changed) {
        TKELConfigElement& item = *ours.GetElements(row);
        const TKELConfigElement& wanted = *theirs.GetElements(theirRow);
        // The same names in the same order, as a changed item mostly has: only the texts change.
        bool sameNames = item.GetValueCount() == wanted.GetValueCount();
        for (std::int32_t i = 0; sameNames && i < item.GetValueCount(); ++i)
            sameNames = item.GetValues(i)->GetName() == wanted.GetValues(i)->GetName();
        // Differing names mean the value list is rebuilt from nothing, which also gives it the
        // run's order.
        if (!sameNames)
            item.ClearValues();
        for (std::int32_t i = 0; i < wanted.GetValueCount(); ++i) {
            const TKELConfigValue& value = *wanted.GetValues(i);
            if (!sameNames)
                item.AddValue(value.GetName(), value.GetText());
            else if (item.GetValues(i)->GetText() != value.GetText())
                item.GetValues(i)->SetText(value.GetText());
        }
    }
    // Deleting from the last row up keeps the remaining numbers valid: with rows 1 and 3 to go,
    // deleting 1 first would move row 3 to 2.
    for (auto row = diff.Removed.rbegin(); row != diff.Removed.rend(); ++row)
        ours.DeleteElement(*row);
    for (const int row : diff.Added)
        TItemContent::Of(*theirs.GetElements(row)).AddTo(ours);
}

bool StaysReadable(const TKELConfigElement& ours, const TItemDiff& diff)
{
    // Marks our rows that diff removes or overwrites. Only the others need their codes checked,
    // since DiffItems puts no unreadable item of the run into Changed or Added.
    std::vector<bool> replaced(static_cast<std::size_t>(ours.GetElementCount()));
    for (const int row : diff.Removed)
        replaced[static_cast<std::size_t>(row)] = true;
    for (const auto& [row, theirs] : diff.Changed)
        replaced[static_cast<std::size_t>(row)] = true;
    for (std::int32_t i = 0; i < ours.GetElementCount(); ++i)
        if (!replaced[static_cast<std::size_t>(i)] && !HasCodes(*ours.GetElements(i)))
            return false;
    return true;
}

std::vector<TItemContent> ItemsAfter(const std::vector<TItemContent>& ours, const TKELConfigElement& theirs,
                                     const TItemDiff& diff)
{
    // Each of our rows: kept (-1), removed (-2), or changed to the run's row.
    std::vector<int> fate(ours.size(), -1);
    for (const int row : diff.Removed)
        fate[static_cast<std::size_t>(row)] = -2;
    for (const auto& [row, theirRow] : diff.Changed)
        fate[static_cast<std::size_t>(row)] = theirRow;
    std::vector<TItemContent> after;
    after.reserve(ours.size() - diff.Removed.size() + diff.Added.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // A removed row, at -2, matches neither branch and is left out.
        if (fate[i] == -1)
            after.push_back(ours[i]);
        else if (fate[i] >= 0)
            after.push_back(Changed(ours[i], *theirs.GetElements(fate[i])));
    }
    for (const int row : diff.Added)
        after.push_back(TItemContent::Of(*theirs.GetElements(row)));
    return after;
}

std::vector<TItemStep> ItemSteps(const std::vector<TItemContent>& ours, const TKELConfigElement& theirs,
                                 const TItemDiff& diff)
{
    using TKind = TItemStep::TKind;
    std::vector<TItemStep> steps;
    steps.reserve(diff.EditCount());
    // Each Index must hold at the moment its step is made, so removals run backwards and need no
    // correction for one another.
    for (auto row = diff.Removed.rbegin(); row != diff.Removed.rend(); ++row)
        steps.push_back({TKind::Remove, *row, ours[static_cast<std::size_t>(*row)], {}});
    // Added rows go to the end, one after another; a changed row stands
    // where it was, less the removed rows before it.
    const int kept = static_cast<int>(ours.size() - diff.Removed.size());
    int added = 0;
    auto add = diff.Added.begin();
    auto change = diff.Changed.begin();
    while (add != diff.Added.end() || change != diff.Changed.end()) {
        // Merges two lists that both ascend by the run's row; no row of the run is in both, so the
        // smaller one goes next.
        if (change == diff.Changed.end() || (add != diff.Added.end() && *add < change->second)) {
            // With five rows of ours and two removed, kept is 3, so the first addition goes to
            // index 3 and the next to 4.
            steps.push_back({TKind::Add, kept + added++, {}, TItemContent::Of(*theirs.GetElements(*add++))});
            continue;
        }
        const auto [row, theirRow] = *change++;
        // Counts the removed rows before this one: with rows 1 and 3 removed, row 4 has two before
        // it and now stands at index 2. Additions made in between do not matter, as they go behind
        // all kept rows.
        const auto before = std::lower_bound(diff.Removed.begin(), diff.Removed.end(), row) - diff.Removed.begin();
        const TItemContent& was = ours[static_cast<std::size_t>(row)];
        steps.push_back({TKind::Change, row - static_cast<int>(before), was, Changed(was, *theirs.GetElements(theirRow))});
    }
    return steps;
}

}  // namespace kel
