// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pages.h"

#include <malloc.h>
#include <windows.h>

namespace kel::pages {

// Large pages need a privilege a user seldom has: ordinary pages, which the
// system hands out aligned to 64 KiB; alignment is a hint here.
void* Map(std::size_t size, std::size_t)
{
    return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void Unmap(void* block, std::size_t)
{
    ::VirtualFree(block, 0, MEM_RELEASE);
}

void* Remap(void*, std::size_t, std::size_t)
{
    return nullptr;
}

std::size_t HeapRoom(void* block)
{
    return ::_msize(block);
}

}  // namespace kel::pages
