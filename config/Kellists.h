// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A growable array of untyped pointers that it does not own.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstdint>

namespace kel {

// Negative: item belongs before pivot; positive: after; 0: equal.
using TFastListCompare = int (*)(void* item, void* pivot, void* user);

class KELCONFIG_EXPORT TFastList {
public:
    explicit TFastList(std::int32_t delta);
    virtual ~TFastList();
    TFastList(const TFastList&) = delete;
    TFastList& operator=(const TFastList&) = delete;

    std::int32_t GetCount() const { return Count; }
    std::int32_t GetDelta() const { return Delta; }
    // Slots allocated: Count rounded up to a multiple of Delta, 0 without an array.
    std::int32_t GetCapacity() const { return Capacity; }
    bool GetNullOnDelete() const { return NullOnDelete; }
    void SetNullOnDelete(bool value) { NullOnDelete = value; }

    void* GetItems(std::int32_t index) const;
    std::int32_t IndexOf(const void* item) const;
    std::int32_t Add(void* item);
    void Delete(std::int32_t index);
    void Remove(const void* item);
    // Takes the item at from out and puts it back at to; raises EListError
    // for an index outside the list, changing nothing.
    void Move(std::int32_t from, std::int32_t to);
    void Sort(TFastListCompare compare, void* user);

private:
    void CheckIndex(std::int32_t index) const;
    void Resize(std::int32_t slots);
    void QuickSort(std::int32_t lo, std::int32_t hi, TFastListCompare compare, void* user);

    // A list of a few slots keeps them in itself: most elements of a
    // catalogue hold three values, and a heap block for each cost a load a
    // tenth of its time. Lists never move, so List may point here.
    static constexpr std::int32_t InlineSlots = 3;
    void* Inline[InlineSlots];
    void** List = nullptr;
    std::int32_t Delta;
    std::int32_t Count = 0;
    // The array's size in slots. Up to InlineSlots it is Inline; more live
    // in a block of the store's allocator (Hugepages.h).
    std::int32_t Capacity = 0;
    bool NullOnDelete = false;
};

}  // namespace kel
