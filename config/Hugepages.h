// Memory in whole huge pages (2 MiB), aligned to them and offered to the
// kernel as transparent huge pages; where the kernel has none, it is ordinary
// memory. For large, densely used blocks: each 4 KiB page first touched costs
// a fault (on a virtual machine about ten microseconds), which a huge page
// pays once for 512 pages, and a huge page takes one TLB entry for 512.
#pragma once

#include <cstddef>

namespace kel {

inline constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

// bytes rounded up to whole huge pages.
std::size_t HugePagesBytes(std::size_t bytes);
// Zeroed memory of HugePagesBytes(bytes); raises std::bad_alloc.
void* MapHugePages(std::size_t bytes);
// Gives back what MapHugePages(bytes) gave.
void UnmapHugePages(void* memory, std::size_t bytes);

// A block of bytes: whole huge pages from one huge page on, the heap below.
// Raises std::bad_alloc.
void* NewBlock(std::size_t bytes);
// Gives back what NewBlock(bytes) gave.
void DeleteBlock(void* block, std::size_t bytes);

}  // namespace kel
