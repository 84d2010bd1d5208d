// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory straight from the system, in whole pages, for the store's large
// blocks; and how much a heap block can hold.
#pragma once

#include <cstddef>

namespace kel::pages {

// size bytes (a multiple of alignment), aligned to alignment and offered to
// the system as huge pages where it has them; nullptr when memory runs out.
void* Map(std::size_t size, std::size_t alignment);
void Unmap(void* block, std::size_t size);
// The block as a mapping of newSize, moved where need be; nullptr when the
// system cannot grow it in place of a copy (the caller copies then).
void* Remap(void* block, std::size_t oldSize, std::size_t newSize);
// The bytes a block from malloc can hold.
std::size_t HeapRoom(void* block);

}  // namespace kel::pages
