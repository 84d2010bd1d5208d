// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The allocator of blocks under the node arena. A block's kind follows
// from its size alone, so its owner hands the size back with it:
// - below a huge page (2 MiB), the heap;
// - from one on, whole huge pages, aligned to them and offered to the
//   kernel as transparent huge pages (ordinary memory where it has none).
//   Each 4 KiB page first touched costs a fault (on a virtual machine about
//   ten microseconds), which a huge page pays once for 512 pages, and a
//   huge page takes one TLB entry for 512.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstddef>

namespace kel {

inline constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

// A block of bytes (more than 0). Raises std::bad_alloc.
KELCONFIG_EXPORT void* NewBlock(std::size_t bytes);
// Gives back what NewBlock or ResizeBlock gave for bytes.
KELCONFIG_EXPORT void DeleteBlock(void* block, std::size_t bytes);
// block, of oldBytes, as a block of newBytes (both more than 0) that holds
// its first bytes, as many as both have; it may move. A block resized a
// little at a time is copied now and then, not at every step: on the heap
// it grows by half again, and huge pages are remapped, not copied. Raises
// std::bad_alloc and leaves block as it was when memory runs out.
KELCONFIG_EXPORT void* ResizeBlock(void* block, std::size_t oldBytes, std::size_t newBytes);

}  // namespace kel
