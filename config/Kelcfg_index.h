// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a node of a list by its name or caption. Short lists are scanned in
// order; once a list grows past a few dozen nodes, a hash map from each
// node's key to the node keeps the duplicate checks of large catalogues from
// turning loading quadratic. Names are unique within a list, so the map
// finds the same node as the scan.
#pragma once

#include "Kellists.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
        if (Map) {
            const auto found = Map->find(key);
            return found != Map->end() ? found->second : nullptr;
        }
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            auto* node = static_cast<Node*>(list.GetItems(i));
            if ((node->*Key)() == key)
                return node;
        }
        return nullptr;
    }

    // Appends the node make() builds unless a node of list already has key:
    // then it returns null and makes nothing. On an error nothing changes.
    template <typename Make>
    Node* AppendIfFree(TFastList& list, std::string_view key, Make make)
    {
        if (Find(list, key) != nullptr)
            return nullptr;
        TNodePtr<Node> node = make();
        if (Map) {
            // Into the map first: a list that cannot grow then takes it out again.
            const auto placed = Map->emplace((node.get()->*Key)(), node.get()).first;
            try {
                list.Add(node.get());
            } catch (...) {
                Map->erase(placed);
                throw;
            }
        } else {
            list.Add(node.get());
            try {
                MapWhenLong(list);
            } catch (...) {
                list.Delete(list.GetCount() - 1);
                throw;
            }
        }
        return node.release();
    }

    // Destroys the node in slot index and closes the gap; an index outside
    // the list raises the list's error and destroys nothing.
    void Destroy(TFastList& list, std::int32_t index)
    {
        auto* node = static_cast<Node*>(list.GetItems(index));
        if (Map)
            Map->erase((node->*Key)());
        TNodeDeleter<Node>{}(node);
        list.Delete(index);
    }

    // Destroys every node of list, the last first, and leaves list as it
    // was: for an owner that is going away with its list, which spares the
    // list a resize per node.
    void DestroyNodes(const TFastList& list)
    {
        Map.reset();
        for (std::int32_t i = list.GetCount() - 1; i >= 0; --i)
            TNodeDeleter<Node>{}(static_cast<Node*>(list.GetItems(i)));
    }

    // Destroys every node of list, the last first.
    void DestroyAll(TFastList& list)
    {
        Map.reset();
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
        const auto found = Map ? Map->find((node->*Key)()) : typename TMap::iterator{};
        // A node that is not in the list (a loose one) stays out of the map.
        if (!Map || found == Map->end() || found->second != node) {
            assign(newKey);
            return true;
        }
        // The map's key looks at the node's own string, which assign changes:
        // the entry is taken out and put back with it, allocating nothing.
        auto entry = Map->extract(found);
        try {
            assign(newKey);
        } catch (...) {
            Map->insert(std::move(entry));
            throw;
        }
        entry.key() = (node->*Key)();
        Map->insert(std::move(entry));
        return true;
    }

private:
    // Keys are views of the nodes' own strings, which stay in place as long
    // as the nodes do.
    using TMap = std::unordered_map<std::string_view, Node*>;

    // After an append to a list that has no map yet: builds the map once the
    // list outgrows the scan.
    void MapWhenLong(const TFastList& list)
    {
        if (list.GetCount() <= Threshold)
            return;
        auto map = std::make_unique<TMap>();
        map->reserve(static_cast<std::size_t>(list.GetCount()));
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            auto* listed = static_cast<Node*>(list.GetItems(i));
            map->emplace((listed->*Key)(), listed);
        }
        Map = std::move(map);
    }

    // Only for long lists: an empty map would take more room than the
    // three values of a typical item.
    std::unique_ptr<TMap> Map;
};

}  // namespace kel
