#include "Kellists.h"

#include "Keldefs.h"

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
}  // namespace

TFastList::TFastList(std::int32_t delta) : Delta(delta < 1 ? 1 : delta) {}

TFastList::~TFastList()
{
    std::free(List);
}

void TFastList::CheckIndex(std::int32_t index) const
{
    if (index < 0 || index >= Count)
        RaiseRangeError();
}

void TFastList::Resize(std::int32_t slots)
{
    if (slots == 0) {
        std::free(List);
        List = nullptr;
        Capacity = 0;
        return;
    }
    void* grown = std::realloc(List, static_cast<std::size_t>(slots) * sizeof(void*));
    if (grown == nullptr)
        throw std::bad_alloc();
    List = static_cast<void**>(grown);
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
