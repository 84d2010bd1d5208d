#include "Hugepages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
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
    const std::size_t size = HugePagesBytes(bytes);
    // One huge page more than asked, so an aligned run fits; the rest goes back.
    void* raw = Checked(
        ::mmap(nullptr, size + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), MAP_FAILED);
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePageSize - 1) & ~(HugePageSize - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + size), start + HugePageSize - aligned);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

// On the heap: a block that has to grow gets half as much again as asked,
// so a list grown a slot at a time is copied now and then, not at every
// slot whenever the heap cannot grow it in place (that was quadratic); one
// that shrinks gives its room back once it uses less than half of it.
void* ResizeOnHeap(void* block, std::size_t newBytes)
{
    const std::size_t room = ::malloc_usable_size(block);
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
        ::munmap(block, HugePagesBytes(bytes));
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
        void* moved = Checked(::mremap(block, oldSize, newSize, MREMAP_MAYMOVE), MAP_FAILED);
        ::madvise(moved, newSize, MADV_HUGEPAGE);
        return moved;
    }
    void* moved = NewBlock(newBytes);
    std::memcpy(moved, block, std::min(oldBytes, newBytes));
    DeleteBlock(block, oldBytes);
    return moved;
}

}  // namespace kel
