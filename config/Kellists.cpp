// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kellists.h"

#include "Keldefs.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kel {

namespace {
const char* const ListPrefix = "TFastList:\n  ";

[[noreturn]] void RaiseRangeError()
{
    throw EListError(TErrorKind::Rule, ListPrefix + Sjis("インデックスの範囲が許される領域を超えています。"));
}

[[noreturn]] void RaiseNotFound()
{
    throw EListError(TErrorKind::Rule, ListPrefix + Sjis("インデックスが見つかりません。"));
}

}  // namespace

TFastList::TFastList(std::int32_t delta) : Delta(delta < 1 ? 1 : delta) {}

TFastList::~TFastList() = default;

void TFastList::CheckIndex(std::int32_t index) const
{
    if (index < 0 || index >= GetCount())
        RaiseRangeError();
}

void* TFastList::GetItems(std::int32_t index) const
{
    CheckIndex(index);
    return Items[static_cast<std::size_t>(index)];
}

std::int32_t TFastList::IndexOf(const void* item) const
{
    const auto found = std::find(Items.begin(), Items.end(), item);
    if (found == Items.end())
        RaiseNotFound();
    return static_cast<std::int32_t>(found - Items.begin());
}

std::int32_t TFastList::Add(void* item)
{
    const std::int32_t index = GetCount();
    // Most lists are an item's three values: room for four at once spares
    // the vector two regrowths.
    if (Items.capacity() == 0)
        Items.reserve(4);
    Items.push_back(item);
    if (index % Delta == 0)
        Capacity = index + Delta;
    return index;
}

void TFastList::Delete(std::int32_t index)
{
    CheckIndex(index);
    if (NullOnDelete) {
        Items[static_cast<std::size_t>(index)] = nullptr;
        return;
    }
    Items.erase(Items.begin() + index);
    const std::int32_t count = GetCount();
    if (count % Delta != 0)
        return;
    Capacity = count;
    if (count == 0)
        Items.shrink_to_fit();
}

void TFastList::Move(std::int32_t from, std::int32_t to)
{
    CheckIndex(from);
    CheckIndex(to);
    const auto at = Items.begin();
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
}

void TFastList::Remove(const void* item)
{
    Delete(IndexOf(item));
}

void TFastList::Sort(TFastListCompare compare, void* user)
{
    if (GetCount() >= 2)
        QuickSort(0, GetCount() - 1, compare, user);
}

void TFastList::QuickSort(std::int32_t lo, std::int32_t hi, TFastListCompare compare, void* user)
{
    void** const items = Items.data();
    void* const pivot = items[lo + (hi - lo) / 2];
    std::int32_t i = lo;
    std::int32_t j = hi;
    for (;;) {
        while (compare(items[i], pivot, user) < 0)
            ++i;
        while (compare(items[j], pivot, user) > 0)
            --j;
        if (i >= j)
            break;
        std::swap(items[i], items[j]);
        ++i;
        --j;
    }
    if (lo < i - 1)
        QuickSort(lo, i - 1, compare, user);
    if (j + 1 < hi)
        QuickSort(j + 1, hi, compare, user);
}

}  // namespace kel
