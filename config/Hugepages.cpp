#include "Hugepages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace kel {

std::size_t HugePagesBytes(std::size_t bytes)
{
    return (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
}

void* MapHugePages(std::size_t bytes)
{
    const std::size_t size = HugePagesBytes(bytes);
    // One huge page more than asked, so an aligned run fits; the rest goes back.
    void* raw = ::mmap(nullptr, size + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePageSize - 1) & ~(HugePageSize - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + size), start + HugePageSize - aligned);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* memory, std::size_t bytes)
{
    ::munmap(memory, HugePagesBytes(bytes));
}

void* NewBlock(std::size_t bytes)
{
    return bytes >= HugePageSize ? MapHugePages(bytes) : ::operator new(bytes);
}

void DeleteBlock(void* block, std::size_t bytes)
{
    if (bytes >= HugePageSize)
        UnmapHugePages(block, bytes);
    else
        ::operator delete(block);
}

}  // namespace kel
