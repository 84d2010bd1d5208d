// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A growable array of untyped pointers that it does not own.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstdint>
#include <vector>

namespace kel {

// Negative: item belongs before pivot; positive: after; 0: equal.
using TFastListCompare = int (*)(void* item, void* pivot, void* user);

class KELCONFIG_EXPORT TFastList {
public:
    explicit TFastList(std::int32_t delta);
    virtual ~TFastList();
    TFastList(const TFastList&) = delete;
    TFastList& operator=(const TFastList&) = delete;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(Items.size()); }
    std::int32_t GetDelta() const { return Delta; }
    // The capacity rule's slots: Count rounded up to a multiple of Delta, 0
    // when the list is empty.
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
    void QuickSort(std::int32_t lo, std::int32_t hi, TFastListCompare compare, void* user);

    // The vector's own room grows by steps of its own, so that a list grown
    // one slot at a time is not copied at every Add.
    std::vector<void*> Items;
    std::int32_t Delta;
    std::int32_t Capacity = 0;
    bool NullOnDelete = false;
};

}  // namespace kel
