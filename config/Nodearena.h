// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for the nodes one load reads, taken in large blocks and handed out
// in order: a load of many small nodes costs one call per block instead of
// one per node, and the nodes lie packed. A node destroyed before the arena
// leaves its bytes unused until the arena is released, so an arena holds no
// more than its load took, rounded up to its last block.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kel {

class KELCONFIG_EXPORT TNodeArena {
public:
    // Every address handed out is aligned to this.
    static constexpr std::size_t Alignment = alignof(void*);

    TNodeArena() = default;
    ~TNodeArena();
    TNodeArena(const TNodeArena&) = delete;
    TNodeArena& operator=(const TNodeArena&) = delete;

    // Raises std::bad_alloc when the heap has no room.
    void* Allocate(std::size_t bytes);
    // Gives every block back to the heap; nothing may live in them any more.
    void Release();
    // A node's bytes after its destruction: with the address sanitizer, a
    // later touch is reported as a use after free.
    static void Retire(void* node, std::size_t bytes);

private:
    std::vector<std::pair<char*, std::size_t>> Blocks;
    char* Next = nullptr;
    char* End = nullptr;
};

}  // namespace kel
