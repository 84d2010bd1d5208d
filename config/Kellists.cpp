// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kellists.h"

#include "Hugepages.h"
#include "Keldefs.h"

#include <algorithm>
#include <cstring>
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

std::size_t Bytes(std::int32_t slots)
{
    return static_cast<std::size_t>(slots) * sizeof(void*);
}

// Resizes array from oldSlots to newSlots (0: releases it), keeping its first
// used slots. Up to ownRoom slots live in the list itself (own), more in a
// block of the store's allocator, which copies an array grown a slot at a
// time only now and then (Hugepages.h).
// Raises std::bad_alloc and leaves array as it was when memory runs out.
void** ResizeArray(void** array, std::int32_t oldSlots, std::int32_t newSlots, std::int32_t used, void** own,
                   std::int32_t ownRoom)
{
    const bool fromBlock = oldSlots > ownRoom;
    const bool toBlock = newSlots > ownRoom;
    if (fromBlock && toBlock)
        return static_cast<void**>(ResizeBlock(array, Bytes(oldSlots), Bytes(newSlots)));
    void** moved = toBlock ? static_cast<void**>(NewBlock(Bytes(newSlots))) : newSlots > 0 ? own : nullptr;
    if (moved != array && used > 0)
        std::memcpy(moved, array, Bytes(used));
    if (fromBlock)
        DeleteBlock(array, Bytes(oldSlots));
    return moved;
}
}  // namespace

TFastList::TFastList(std::int32_t delta) : Delta(delta < 1 ? 1 : delta) {}

TFastList::~TFastList()
{
    ResizeArray(List, Capacity, 0, 0, Inline, InlineSlots);
}

void TFastList::CheckIndex(std::int32_t index) const
{
    if (index < 0 || index >= Count)
        RaiseRangeError();
}

void TFastList::Resize(std::int32_t slots)
{
    List = ResizeArray(List, Capacity, slots, std::min(Count, slots), Inline, InlineSlots);
    Capacity = slots;
}

void* TFastList::GetItems(std::int32_t index) const
{
    CheckIndex(index);
    return List[index];
}

std::int32_t TFastList::IndexOf(const void* item) const
{
    for (std::int32_t i = 0; i < Count; ++i)
        if (List[i] == item)
            return i;
    RaiseNotFound();
}

std::int32_t TFastList::Add(void* item)
{
    if (Count % Delta == 0)
        Resize(Count + Delta);
    List[Count] = item;
    return Count++;
}

void TFastList::Delete(std::int32_t index)
{
    CheckIndex(index);
    if (NullOnDelete) {
        List[index] = nullptr;
        return;
    }
    std::memmove(List + index, List + index + 1,
                 static_cast<std::size_t>(Count - index - 1) * sizeof(void*));
    --Count;
    if (Count % Delta == 0)
        Resize(Count);
}

void TFastList::Move(std::int32_t from, std::int32_t to)
{
    CheckIndex(from);
    CheckIndex(to);
    void* const item = List[from];
    if (from < to)
        std::memmove(List + from, List + from + 1, static_cast<std::size_t>(to - from) * sizeof(void*));
    else
        std::memmove(List + to + 1, List + to, static_cast<std::size_t>(from - to) * sizeof(void*));
    List[to] = item;
}

void TFastList::Remove(const void* item)
{
    Delete(IndexOf(item));
}

void TFastList::Sort(TFastListCompare compare, void* user)
{
    if (Count >= 2)
        QuickSort(0, Count - 1, compare, user);
}

void TFastList::QuickSort(std::int32_t lo, std::int32_t hi, TFastListCompare compare, void* user)
{
    void* const pivot = List[lo + (hi - lo) / 2];
    std::int32_t i = lo;
    std::int32_t j = hi;
    for (;;) {
        while (compare(List[i], pivot, user) < 0)
            ++i;
        while (compare(List[j], pivot, user) > 0)
            --j;
        if (i >= j)
            break;
        std::swap(List[i], List[j]);
        ++i;
        --j;
    }
    if (lo < i - 1)
        QuickSort(lo, i - 1, compare, user);
    if (j + 1 < hi)
        QuickSort(j + 1, hi, compare, user);
}

}  // namespace kel
