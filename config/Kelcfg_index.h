// Finds a node of a list by its name or caption. Short lists are scanned in
// order; once a list grows past a few dozen nodes, a hash index keeps the
// duplicate checks of large catalogues from turning loading quadratic. Names
// are unique within a list, so the index finds the same node as the scan.
#pragma once

#include "Kellists.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kel {

template <typename Node, const std::string& (Node::*Key)() const>
class TNameIndex {
public:
    static constexpr std::int32_t Threshold = 32;

    Node* Find(const TFastList& list, std::string_view key) const
    {
        if (Map) {
            const auto it = Map->find(key);
            return it == Map->end() ? nullptr : it->second;
        }
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            auto* node = static_cast<Node*>(list.GetItems(i));
            if ((node->*Key)() == key)
                return node;
        }
        return nullptr;
    }

    // Appends node to list and indexes it; the list owns it from then on.
    Node* Append(TFastList& list, std::unique_ptr<Node> node)
    {
        list.Add(node.get());
        Node* appended = node.release();
        Added(list, appended);
        return appended;
    }

    // Destroys the node in slot index and closes the gap; an index outside
    // the list raises the list's error and destroys nothing.
    void Destroy(TFastList& list, std::int32_t index)
    {
        auto* node = static_cast<Node*>(list.GetItems(index));
        Unlink(node);
        delete node;
        list.Delete(index);
    }

    // After node was appended to list.
    void Added(const TFastList& list, Node* node)
    {
        if (Map) {
            Map->emplace((node->*Key)(), node);
        } else if (list.GetCount() > Threshold) {
            Map = std::make_unique<std::unordered_map<std::string_view, Node*>>();
            Map->reserve(static_cast<std::size_t>(list.GetCount()) * 2);
            for (std::int32_t i = 0; i < list.GetCount(); ++i) {
                auto* listed = static_cast<Node*>(list.GetItems(i));
                Map->emplace((listed->*Key)(), listed);
            }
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
        const bool indexed = Unlink(node);
        assign(newKey);
        if (indexed)
            Map->emplace((node->*Key)(), node);
        return true;
    }

private:
    // Before node leaves the list or changes its key; true when it was indexed.
    bool Unlink(Node* node)
    {
        if (!Map)
            return false;
        const auto it = Map->find((node->*Key)());
        if (it == Map->end() || it->second != node)
            return false;
        Map->erase(it);
        return true;
    }

    // Keys view the nodes' own strings, which never move while indexed.
    std::unique_ptr<std::unordered_map<std::string_view, Node*>> Map;
};

}  // namespace kel
