#include "Nodearena.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace kel {

namespace {

// A short load takes a few small blocks from the heap; a long one goes on in
// blocks of one huge page each. Every 4 KiB page first touched costs a fault
// (on a virtual machine about ten microseconds, most of a long load's time),
// which a huge page pays once for 512 pages.
constexpr std::size_t FirstBlock = 16 * 1024;
constexpr std::size_t LastSmallBlock = 256 * 1024;
constexpr std::size_t HugePage = 2 * 1024 * 1024;

std::size_t NextBlockSize(std::size_t last)
{
    if (last == 0)
        return FirstBlock;
    return last < LastSmallBlock ? last * 4 : HugePage;
}

// A mapping of one huge page, aligned to it and offered to the kernel for a
// huge page; without transparent huge pages it is an ordinary mapping.
char* MapHugePage()
{
    void* raw = ::mmap(nullptr, 2 * HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(HugePage - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + HugePage), start + HugePage - aligned);
    ::madvise(reinterpret_cast<void*>(aligned), HugePage, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(aligned);
}

char* NewBlock(std::size_t size)
{
    return size == HugePage ? MapHugePage() : static_cast<char*>(::operator new(size));
}

void DeleteBlock(char* block, std::size_t size)
{
    if (size == HugePage)
        ::munmap(block, size);
    else
        ::operator delete(block);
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
        char* block = NewBlock(size);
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
