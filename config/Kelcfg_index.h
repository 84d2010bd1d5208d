// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a node of a list by its name or caption. Short lists are scanned in
// order; once a list grows past a few dozen nodes, a flat open-addressing
// table (linear probing, each slot a hash and a node) keeps the duplicate
// checks of large catalogues from turning loading quadratic. Names are
// unique within a list, so the table finds the same node as the scan.
#pragma once

#include "Hugepages.h"
#include "Kellists.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kel {

// Frees a node the way it was made (its class's own delete, which is
// private). Only the tree's own code and roots' owners hold one: a node
// inside a tree is never deleted from outside.
template <typename Node>
struct TNodeDeleter {
    void operator()(Node* node) const { delete node; }
};

template <typename Node>
using TNodePtr = std::unique_ptr<Node, TNodeDeleter<Node>>;

template <typename Node, const std::string& (Node::*Key)() const>
class TNameIndex {
public:
    static constexpr std::int32_t Threshold = 32;

    Node* Find(const TFastList& list, std::string_view key) const
    {
        if (Table)
            return Table->Find(key, Hash(key));
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            auto* node = static_cast<Node*>(list.GetItems(i));
            if ((node->*Key)() == key)
                return node;
        }
        return nullptr;
    }

    // Appends the node make() builds unless a node of list already has key:
    // then it returns null and makes nothing. One lookup for both.
    template <typename Make>
    Node* AppendIfFree(TFastList& list, std::string_view key, Make make)
    {
        // Short lists are scanned and need no hash.
        const std::size_t hash = Table ? Hash(key) : 0;
        if (Table ? Table->Find(key, hash) != nullptr : Find(list, key) != nullptr)
            return nullptr;
        return Attach(list, make(), hash);
    }

    // Destroys the node in slot index and closes the gap; an index outside
    // the list raises the list's error and destroys nothing.
    void Destroy(TFastList& list, std::int32_t index)
    {
        auto* node = static_cast<Node*>(list.GetItems(index));
        if (Table)
            Table->Erase(node, Hash((node->*Key)()));
        TNodeDeleter<Node>{}(node);
        list.Delete(index);
    }

    // Destroys every node of list, the last first, and leaves list as it
    // was: for an owner that is going away with its list, which spares the
    // list a resize per node.
    void DestroyNodes(const TFastList& list)
    {
        Table.reset();
        for (std::int32_t i = list.GetCount() - 1; i >= 0; --i)
            TNodeDeleter<Node>{}(static_cast<Node*>(list.GetItems(i)));
    }

    // Destroys every node of list, the last first.
    void DestroyAll(TFastList& list)
    {
        Table.reset();
        while (list.GetCount() > 0) {
            const std::int32_t last = list.GetCount() - 1;
            TNodeDeleter<Node>{}(static_cast<Node*>(list.GetItems(last)));
            list.Delete(last);
        }
    }

    // Gives node the key newKey (through assign, which stores it) unless
    // another node of list already holds that key: then it returns false and
    // nothing changes. The current key again is a no-op.
    template <typename Assign>
    bool Rename(const TFastList& list, Node* node, const std::string& newKey, Assign assign)
    {
        if ((node->*Key)() == newKey)
            return true;
        if (Find(list, newKey) != nullptr)
            return false;
        // A node that is not in the list (a loose one) stays out of the table.
        const bool indexed = Table && Table->Erase(node, Hash((node->*Key)()));
        assign(newKey);
        if (indexed)
            Table->Insert(node, Hash(newKey));
        return true;
    }

private:
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // hash: of the node's key, needed only when there is a table.
    Node* Attach(TFastList& list, TNodePtr<Node> node, std::size_t hash)
    {
        list.Add(node.get());
        Node* appended = node.release();
        if (Table)
            Table->Insert(appended, hash);
        else
            IndexWhenLong(list);
        return appended;
    }

    // After an append to a list that has no table yet: builds the table
    // once the list outgrows the scan.
    void IndexWhenLong(const TFastList& list)
    {
        if (list.GetCount() > Threshold) {
            Table = std::make_unique<TTable>();
            for (std::int32_t i = 0; i < list.GetCount(); ++i) {
                auto* listed = static_cast<Node*>(list.GetItems(i));
                Table->Insert(listed, Hash((listed->*Key)()));
            }
        }
    }

    // Keys are read from the nodes, so a slot holds only the node and its
    // key's hash; growing moves slots without hashing a key again.
    class TTable {
    public:
        Node* Find(std::string_view key, std::size_t hash) const
        {
            for (std::size_t i = hash & Mask;; i = (i + 1) & Mask) {
                const TSlot& slot = Slots[i];
                if (slot.Item == nullptr)
                    return nullptr;
                if (slot.Hash == hash && (slot.Item->*Key)() == key)
                    return slot.Item;
            }
        }

        void Insert(Node* node, std::size_t hash)
        {
            // At most three quarters full, so probes stay short.
            if ((Count + 1) * 4 > (Mask + 1) * 3)
                Grow();
            Place(node, hash);
            ++Count;
        }

        // Backward-shift deletion: no tombstones to slow later probes. False
        // when node was not in the table.
        bool Erase(const Node* node, std::size_t hash)
        {
            std::size_t hole = hash & Mask;
            while (Slots[hole].Item != node) {
                if (Slots[hole].Item == nullptr)
                    return false;
                hole = (hole + 1) & Mask;
            }
            for (std::size_t next = (hole + 1) & Mask; Slots[next].Item != nullptr;
                 next = (next + 1) & Mask) {
                const std::size_t home = Slots[next].Hash & Mask;
                // Move next into the hole unless its home lies after the hole
                // (cyclically) up to next itself.
                const bool stays = hole <= next ? (hole < home && home <= next)
                                                : (hole < home || home <= next);
                if (!stays) {
                    Slots[hole] = Slots[next];
                    hole = next;
                }
            }
            Slots[hole] = TSlot{};
            --Count;
            return true;
        }

    private:
        struct TSlot {
            std::size_t Hash = 0;
            Node* Item = nullptr;
        };

        // Large tables lie in huge pages: every probe lands on a page of its own.
        struct TFreeSlots {
            std::size_t Count = 0;
            void operator()(TSlot* array) const
            {
                std::destroy_n(array, Count);
                DeleteBlock(array, Count * sizeof(TSlot));
            }
        };
        using TSlotArray = std::unique_ptr<TSlot[], TFreeSlots>;

        static TSlotArray NewSlots(std::size_t count)
        {
            void* memory = NewBlock(count * sizeof(TSlot));
            std::uninitialized_default_construct_n(static_cast<TSlot*>(memory), count);
            return TSlotArray(static_cast<TSlot*>(memory), TFreeSlots{count});
        }

        void Place(Node* node, std::size_t hash)
        {
            std::size_t i = hash & Mask;
            while (Slots[i].Item != nullptr)
                i = (i + 1) & Mask;
            Slots[i] = TSlot{hash, node};
        }

        void Grow()
        {
            const std::size_t oldSize = Mask + 1;
            TSlotArray old = std::move(Slots);
            const std::size_t size = oldSize * 2;
            Slots = NewSlots(size);
            Mask = size - 1;
            for (std::size_t i = 0; i < oldSize; ++i)
                if (old[i].Item != nullptr)
                    Place(old[i].Item, old[i].Hash);
        }

        std::size_t Mask = 63;
        std::size_t Count = 0;
        TSlotArray Slots = NewSlots(64);
    };

    std::unique_ptr<TTable> Table;
};

}  // namespace kel
