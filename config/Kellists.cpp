#include "Kellists.h"

#include "Keldefs.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kel {

namespace {
const char* const ListPrefix = "TFastList:\n  ";

[[noreturn]] void RaiseRangeError()
{
    throw EListError(ListPrefix + Sjis("インデックスの範囲が許される領域を超えています。"));
}

[[noreturn]] void RaiseNotFound()
{
    throw EListError(ListPrefix + Sjis("インデックスが見つかりません。"));
}

// With a growth step of 1 the array is resized on every Add, and the heap
// copies it whole whenever it cannot grow it in place: filling a long list
// became quadratic. From a page on, the array has pages of its own, which
// mremap grows and shrinks without copying. It still holds exactly the slots
// asked for, rounded up to whole pages as the heap rounds any large block.
std::size_t PageSize()
{
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

bool IsMapped(std::int32_t slots)
{
    return static_cast<std::size_t>(slots) * sizeof(void*) >= PageSize();
}

std::size_t MappedBytes(std::int32_t slots)
{
    return (static_cast<std::size_t>(slots) * sizeof(void*) + PageSize() - 1) / PageSize() * PageSize();
}

void** CheckedArray(void* array, void* failed)
{
    if (array == failed)
        throw std::bad_alloc();
    return static_cast<void**>(array);
}

void** MapArray(std::int32_t slots)
{
    return CheckedArray(::mmap(nullptr, MappedBytes(slots), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
                        MAP_FAILED);
}

// Where an array of slots lives: nowhere at 0, in the list itself up to its
// own room, then the heap, then pages of its own.
enum class TStorage { None, Own, Heap, Mapped };

TStorage StorageFor(std::int32_t slots, std::int32_t ownRoom)
{
    if (slots == 0)
        return TStorage::None;
    if (slots <= ownRoom)
        return TStorage::Own;
    return IsMapped(slots) ? TStorage::Mapped : TStorage::Heap;
}

// Resizes array from oldSlots to newSlots (0: releases it), keeping its first
// used slots; own is the list's own room of ownRoom slots. Raises
// std::bad_alloc and leaves array as it was when memory runs out.
void** ResizeArray(void** array, std::int32_t oldSlots, std::int32_t newSlots, std::int32_t used, void** own,
                   std::int32_t ownRoom)
{
    const TStorage from = StorageFor(oldSlots, ownRoom);
    const TStorage to = StorageFor(newSlots, ownRoom);
    if (from == to) {
        if (to == TStorage::Heap) {
            // A growing array often still fits its block, which realloc would
            // keep as it is anyway; this spares the call on every Add.
            const std::size_t bytes = static_cast<std::size_t>(newSlots) * sizeof(void*);
            if (newSlots > oldSlots && ::malloc_usable_size(array) >= bytes)
                return array;
            return CheckedArray(std::realloc(array, bytes), nullptr);
        }
        if (to == TStorage::Mapped && MappedBytes(oldSlots) != MappedBytes(newSlots))
            return CheckedArray(::mremap(array, MappedBytes(oldSlots), MappedBytes(newSlots), MREMAP_MAYMOVE),
                                MAP_FAILED);
        return array;
    }
    void** moved = nullptr;
    if (to == TStorage::Own)
        moved = own;
    else if (to == TStorage::Heap)
        moved = CheckedArray(std::malloc(static_cast<std::size_t>(newSlots) * sizeof(void*)), nullptr);
    else if (to == TStorage::Mapped)
        moved = MapArray(newSlots);
    if (used > 0)
        std::memcpy(moved, array, static_cast<std::size_t>(used) * sizeof(void*));
    if (from == TStorage::Heap)
        std::free(array);
    else if (from == TStorage::Mapped)
        ::munmap(array, MappedBytes(oldSlots));
    return moved;
}
}  // namespace

TFastList::TFastList(std::int32_t delta) : Delta(delta < 1 ? 1 : delta) {}

TFastList::~TFastList()
{
    ResizeArray(List, Capacity, 0, 0, Inline, InlineSlots);
}

void TFastList::CheckIndex(std::int32_t index) const
{
    if (index < 0 || index >= Count)
        RaiseRangeError();
}

void TFastList::Resize(std::int32_t slots)
{
    List = ResizeArray(List, Capacity, slots, std::min(Count, slots), Inline, InlineSlots);
    Capacity = slots;
}

void* TFastList::GetItems(std::int32_t index) const
{
    CheckIndex(index);
    return List[index];
}

std::int32_t TFastList::IndexOf(const void* item) const
{
    for (std::int32_t i = 0; i < Count; ++i)
        if (List[i] == item)
            return i;
    RaiseNotFound();
}

std::int32_t TFastList::Add(void* item)
{
    if (Count % Delta == 0)
        Resize(Count + Delta);
    List[Count] = item;
    return Count++;
}

void TFastList::Delete(std::int32_t index)
{
    CheckIndex(index);
    if (NullOnDelete) {
        List[index] = nullptr;
        return;
    }
    std::memmove(List + index, List + index + 1,
                 static_cast<std::size_t>(Count - index - 1) * sizeof(void*));
    --Count;
    if (Count % Delta == 0)
        Resize(Count);
}

void TFastList::Move(std::int32_t from, std::int32_t to)
{
    CheckIndex(from);
    CheckIndex(to);
    void* const item = List[from];
    if (from < to)
        std::memmove(List + from, List + from + 1, static_cast<std::size_t>(to - from) * sizeof(void*));
    else
        std::memmove(List + to + 1, List + to, static_cast<std::size_t>(from - to) * sizeof(void*));
    List[to] = item;
}

void TFastList::Remove(const void* item)
{
    Delete(IndexOf(item));
}

void TFastList::Sort(TFastListCompare compare, void* user)
{
    if (Count >= 2)
        QuickSort(0, Count - 1, compare, user);
}

void TFastList::QuickSort(std::int32_t lo, std::int32_t hi, TFastListCompare compare, void* user)
{
    void* const pivot = List[lo + (hi - lo) / 2];
    std::int32_t i = lo;
    std::int32_t j = hi;
    for (;;) {
        while (compare(List[i], pivot, user) < 0)
            ++i;
        while (compare(List[j], pivot, user) > 0)
            --j;
        if (i >= j)
            break;
        std::swap(List[i], List[j]);
        ++i;
        --j;
    }
    if (lo < i - 1)
        QuickSort(lo, i - 1, compare, user);
    if (j + 1 < hi)
        QuickSort(j + 1, hi, compare, user);
}

}  // namespace kel
