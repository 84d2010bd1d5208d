// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A node list seen as a range, so an element's children and values can be
// walked with range-for. The iterator holds an index, not a pointer into the
// list: a list that grows while it is walked does not leave it dangling.
#pragma once

#include "Kellists.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace kel {

// Node is the type the range gives: const for a const element's nodes.
template <typename Node>
class TNodeRange {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        using pointer = Node* const*;
        using reference = Node*;

        iterator() = default;
        iterator(const TFastList* list, std::int32_t index) : List(list), Index(index) {}
        Node* operator*() const { return static_cast<Node*>(List->GetItems(Index)); }
        iterator& operator++()
        {
            ++Index;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++Index;
            return before;
        }
        bool operator==(const iterator& other) const { return Index == other.Index; }

    private:
        const TFastList* List = nullptr;
        std::int32_t Index = 0;
    };

    explicit TNodeRange(const TFastList& list) : List(&list) {}
    iterator begin() const { return iterator(List, 0); }
    iterator end() const { return iterator(List, List->GetCount()); }
    std::int32_t size() const { return List->GetCount(); }
    bool empty() const { return List->GetCount() == 0; }

private:
    const TFastList* List;
};

}  // namespace kel
