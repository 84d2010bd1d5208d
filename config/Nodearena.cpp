#include "Nodearena.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>

namespace kel {

namespace {
constexpr std::size_t FirstBlock = 16 * 1024;
// Large enough that a block costs little, small enough that a short load
// leaves little unused.
constexpr std::size_t LargestBlock = 1024 * 1024;
}  // namespace

TNodeArena::~TNodeArena()
{
    Release();
}

void* TNodeArena::Allocate(std::size_t bytes)
{
    bytes = (bytes + Alignment - 1) / Alignment * Alignment;
    if (static_cast<std::size_t>(End - Next) < bytes) {
        const std::size_t last = Blocks.empty() ? FirstBlock / 2 : Blocks.back().second;
        const std::size_t size = std::max(std::min(last * 2, LargestBlock), bytes);
        Blocks.reserve(Blocks.size() + 1);
        char* block = static_cast<char*>(::operator new(size));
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
        ::operator delete(block);
    }
    Blocks.clear();
    Next = End = nullptr;
}

void TNodeArena::Retire([[maybe_unused]] void* node, [[maybe_unused]] std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(node, bytes);
}

}  // namespace kel
