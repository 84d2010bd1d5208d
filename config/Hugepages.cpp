// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hugepages.h"

#include "platform/Pages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kel {

namespace {

bool IsHuge(std::size_t bytes)
{
    return bytes >= HugePageSize;
}

// The length of a huge block's mapping.
std::size_t HugePagesBytes(std::size_t bytes)
{
    return (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
}

void* Checked(void* memory, void* failed)
{
    if (memory == failed)
        throw std::bad_alloc();
    return memory;
}

void* MapHugePages(std::size_t bytes)
{
    return Checked(pages::Map(HugePagesBytes(bytes), HugePageSize), nullptr);
}

// On the heap: a block that has to grow gets half as much again as asked,
// so a list grown a slot at a time is copied now and then, not at every
// slot whenever the heap cannot grow it in place (that was quadratic); one
// that shrinks gives its room back once it uses less than half of it.
void* ResizeOnHeap(void* block, std::size_t newBytes)
{
    const std::size_t room = pages::HeapRoom(block);
    if (newBytes <= room && newBytes >= room / 2)
        return block;
    const std::size_t wanted = newBytes > room ? newBytes + newBytes / 2 : newBytes;
    return Checked(std::realloc(block, wanted), nullptr);
}

}  // namespace

void* NewBlock(std::size_t bytes)
{
    return IsHuge(bytes) ? MapHugePages(bytes) : Checked(std::malloc(bytes), nullptr);
}

void DeleteBlock(void* block, std::size_t bytes)
{
    if (IsHuge(bytes))
        pages::Unmap(block, HugePagesBytes(bytes));
    else
        std::free(block);
}

void* ResizeBlock(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    const bool from = IsHuge(oldBytes);
    const bool to = IsHuge(newBytes);
    if (!from && !to)
        return ResizeOnHeap(block, newBytes);
    if (from && to) {
        const std::size_t oldSize = HugePagesBytes(oldBytes);
        const std::size_t newSize = HugePagesBytes(newBytes);
        if (oldSize == newSize)
            return block;
        if (void* moved = pages::Remap(block, oldSize, newSize))
            return moved;
    }
    void* moved = NewBlock(newBytes);
    std::memcpy(moved, block, std::min(oldBytes, newBytes));
    DeleteBlock(block, oldBytes);
    return moved;
}

}  // namespace kel
