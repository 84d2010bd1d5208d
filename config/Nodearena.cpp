// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Nodearena.h"

#include "Hugepages.h"

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include <algorithm>

namespace kel {

namespace {

// A short load takes a few small blocks from the heap; a long one goes on in
// blocks of one huge page each (Hugepages.h: first touching its memory costs
// most of a long load's time otherwise).
constexpr std::size_t FirstBlock = 16 * 1024;
constexpr std::size_t LastSmallBlock = 256 * 1024;

std::size_t NextBlockSize(std::size_t last)
{
    if (last == 0)
        return FirstBlock;
    return last < LastSmallBlock ? last * 4 : HugePageSize;
}

}  // namespace

TNodeArena::~TNodeArena()
{
    Release();
}

void* TNodeArena::Allocate(std::size_t bytes)
{
    bytes = (bytes + Alignment - 1) / Alignment * Alignment;
    if (static_cast<std::size_t>(End - Next) < bytes) {
        const std::size_t size = std::max(NextBlockSize(Blocks.empty() ? 0 : Blocks.back().second), bytes);
        Blocks.reserve(Blocks.size() + 1);
        char* block = static_cast<char*>(NewBlock(size));
        Blocks.emplace_back(block, size);
        Next = block;
        End = block + size;
    }
    void* node = Next;
    Next += bytes;
    return node;
}

void TNodeArena::Release()
{
    for (const auto& [block, size] : Blocks) {
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        DeleteBlock(block, size);
    }
    Blocks.clear();
    Next = End = nullptr;
}

void TNodeArena::Retire([[maybe_unused]] void* node, [[maybe_unused]] std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(node, bytes);
}

}  // namespace kel
