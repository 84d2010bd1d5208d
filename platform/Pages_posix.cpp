// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace kel::pages {

void* Map(std::size_t size, std::size_t alignment)
{
    // One alignment more than asked, so an aligned run fits; the rest goes back.
    void* raw = ::mmap(nullptr, size + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + size), start + alignment - aligned);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void Unmap(void* block, std::size_t size)
{
    ::munmap(block, size);
}

void* Remap(void* block, std::size_t oldSize, std::size_t newSize)
{
    void* moved = ::mremap(block, oldSize, newSize, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        return nullptr;
    ::madvise(moved, newSize, MADV_HUGEPAGE);
    return moved;
}

std::size_t HeapRoom(void* block)
{
    return ::malloc_usable_size(block);
}

}  // namespace kel::pages
