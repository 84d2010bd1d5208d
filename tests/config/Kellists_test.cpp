// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Keldefs.h"
#include "config/Kellists.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kel {
namespace {

// Checks a list of untyped pointers: how its capacity follows the count, how items are deleted,
// moved and found, and how it sorts through a callback. Items are addresses of local variables, so
// most checks compare pointers and not the values behind them. Errors are compared by their full
// message, and the list is then read again to see that a refused call changed nothing.
const std::string RangeMessage = "TFastList:\n  " + Sjis("インデックスの範囲が許される領域を超えています。");
// Differs from the range message, so a test can tell which of the two checks raised.
const std::string NotFoundMessage = "TFastList:\n  " + Sjis("インデックスが見つかりません。");

// Only EListError is caught. Another kind of exception passes through and fails the test on its
// own.
template <typename F>
std::string MessageOf(F&& action)
{
    try {
        action();
    } catch (const EListError& e) {
        return e.GetMessage();
    }
    return "(nothing raised)";
}


struct ListFixture : ::testing::Test {
    int a = 1, b = 2, c = 3;
};

TEST_F(ListFixture, NewListIsEmptyWithoutArray)
{
    TFastList list(1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_FALSE(list.GetNullOnDelete());
    // With no items even index 0 is out of range.
    EXPECT_EQ(MessageOf([&] { list.GetItems(0); }), RangeMessage);
}

TEST_F(ListFixture, CapacityFollowsDelta)
{
    TFastList list(4);
    std::vector<int> values(5);
    // Capacity is the count rounded up to a multiple of the delta. With a delta of 4, one to four
    // items need 4 slots and the fifth brings 8.
    const std::vector<int> capacityAfterAdd = {4, 4, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Add(&values[i]), i);
        EXPECT_EQ(list.GetCapacity(), capacityAfterAdd[i]) << "after add " << i;
    }
    list.Delete(4);
    EXPECT_EQ(list.GetCapacity(), 4);
    list.Delete(0);
    EXPECT_EQ(list.GetCapacity(), 4);
    // Deleting the first item moves the others down by one, so the second value is now in front.
    EXPECT_EQ(list.GetItems(0), &values[1]);
    list.Delete(0);
    list.Delete(0);
    list.Delete(0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
}

// A list that grows long a slot at a time and shrinks back keeps its
// contents, and the capacity rule holds at every count.
TEST(LongList, KeepsItsSlotsWhileGrowingAndShrinking)
{
    for (const std::int32_t delta : {1, 2, 3, 7, 600}) {
        TFastList list(delta);
        std::vector<int> values(3000);
        std::vector<int*> expected;
        // Every slot, at the short counts and now and then beyond.
        const auto expectSlots = [&] {
            const auto count = static_cast<std::int32_t>(expected.size());
            ASSERT_EQ(list.GetCount(), count);
            // Comparing each slot at each count would be slow, so the full check runs below ten
            // items and at multiples of 97. The count itself is checked before this.
            if (count % 97 != 0 && count >= 10)
                return;
            for (std::int32_t i = 0; i < count; ++i)
                ASSERT_EQ(list.GetItems(i), expected[static_cast<std::size_t>(i)]) << delta << " " << count;
        };
        for (std::int32_t i = 0; i < 3000; ++i) {
            ASSERT_EQ(list.Add(&values[static_cast<std::size_t>(i)]), i);
            expected.push_back(&values[static_cast<std::size_t>(i)]);
            // The list now holds i + 1 items, and this rounds that up to a multiple of delta: with
            // i = 7 and delta 7, 14 / 7 * 7 gives 14 slots for 8 items.
            ASSERT_EQ(list.GetCapacity(), (i + delta) / delta * delta) << delta;
            // A failed ASSERT inside the lambda only leaves the lambda. This wrapper makes it end
            // the test as well.
            ASSERT_NO_FATAL_FAILURE(expectSlots());
        }
        // Removes from the front, the middle and the back by turns.
        for (std::size_t turn = 0; !expected.empty(); ++turn) {
            const std::size_t index = turn % 3 == 0 ? 0 : turn % 3 == 1 ? expected.size() / 2 : expected.size() - 1;
            list.Delete(static_cast<std::int32_t>(index));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
            const auto count = static_cast<std::int32_t>(expected.size());
            // The same rounding, written for the count after the removal: with delta 7, seven
            // items give 13 / 7 * 7 = 7 and none give 0.
            ASSERT_EQ(list.GetCapacity(), (count + delta - 1) / delta * delta) << delta;
            ASSERT_NO_FATAL_FAILURE(expectSlots());
        }
        EXPECT_EQ(list.GetCapacity(), 0);
    }
}

TEST_F(ListFixture, DeleteOutOfRangeRaisesAndChangesNothing)
{
    TFastList list(1);
    list.Add(&a);
    list.Add(&b);
    // With two items these are the nearest indexes outside the range on either side.
    for (int index : {-1, 2}) {
        EXPECT_EQ(MessageOf([&] { list.Delete(index); }), RangeMessage) << index;
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetItems(1), &b);
    }
}

TEST_F(ListFixture, MoveTakesOutAndPutsBack)
{
    int d = 4;
    const struct {
        std::int32_t from, to;
        std::vector<int> order;
    } cases[] = {{0, 3, {2, 3, 4, 1}}, {3, 0, {4, 1, 2, 3}}, {1, 2, {1, 3, 2, 4}}, {2, 2, {1, 2, 3, 4}}};
    for (const auto& t : cases) {
        TFastList list(1);
        for (int* item : {&a, &b, &c, &d})
            list.Add(item);
        list.Move(t.from, t.to);
        std::vector<int> order;
        for (std::int32_t i = 0; i < list.GetCount(); ++i)
            order.push_back(*static_cast<int*>(list.GetItems(i)));
        EXPECT_EQ(order, t.order) << t.from << " to " << t.to;
        // Index 4 equals the count and is refused, so a move cannot be used to append.
        EXPECT_EQ(MessageOf([&] { list.Move(0, 4); }), RangeMessage);
        EXPECT_EQ(MessageOf([&] { list.Move(-1, 0); }), RangeMessage);
        EXPECT_EQ(*static_cast<int*>(list.GetItems(0)), t.order[0]) << "a refused move changes nothing";
    }
}

TEST_F(ListFixture, NullOnDeleteClearsSlot)
{
    TFastList list(1);
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.SetNullOnDelete(true);
    list.Delete(1);
    // The slot is emptied but kept, so the count stays at 3 and later items keep their indexes.
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItems(1), nullptr);
    EXPECT_EQ(list.GetItems(2), &c);
}

TEST_F(ListFixture, IndexOfFindsFirstAndRaisesForStranger)
{
    TFastList list(1);
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Add(nullptr);
    EXPECT_EQ(list.IndexOf(&a), 0);
    // A null pointer is stored and found like any other item.
    EXPECT_EQ(list.IndexOf(nullptr), 3);
    EXPECT_EQ(MessageOf([&] { list.IndexOf(&c); }), NotFoundMessage);
    EXPECT_EQ(MessageOf([&] { list.Remove(&c); }), NotFoundMessage);
    EXPECT_EQ(list.GetCount(), 4);
    // Takes out only the first of the two equal pointers. The second moves from index 2 to 1.
    list.Remove(&a);
    EXPECT_EQ(list.GetItems(0), &b);
    EXPECT_EQ(list.GetItems(1), &a);
}

// Items and pivot are pointers to std::string, and user points to an int that counts the calls.
// The sign of the result gives the order.
int CountingCompare(void* item, void* pivot, void* user)
{
    auto* calls = static_cast<int*>(user);
    ++*calls;
    return static_cast<std::string*>(item)->compare(*static_cast<std::string*>(pivot));
}

TEST_F(ListFixture, SortNeverComparesFewerThanTwo)
{
    int calls = 0;
    std::string only = "x";
    TFastList empty(1);
    empty.Sort(&CountingCompare, &calls);
    TFastList single(1);
    single.Add(&only);
    single.Sort(&CountingCompare, &calls);
    EXPECT_EQ(calls, 0);
}

TEST_F(ListFixture, SortOrdersAndPassesUserValue)
{
    std::string sc = "c", sa = "a", sb = "b";
    TFastList list(1);
    list.Add(&sc);
    list.Add(&sa);
    list.Add(&sb);
    int calls = 0;
    list.Sort(&CountingCompare, &calls);
    // The counter can only rise if Sort hands the user pointer on to the callback.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(list.GetItems(0), &sa);
    EXPECT_EQ(list.GetItems(1), &sb);
    EXPECT_EQ(list.GetItems(2), &sc);
}

TEST_F(ListFixture, SortHandlesDuplicatesAndLargeInputs)
{
    std::vector<std::string> words;
    // 97 is prime and does not divide 7919, so the numbers run through all 97 remainders in mixed
    // order and each turns up five or six times.
    for (int i = 0; i < 500; ++i)
        words.push_back(std::to_string((i * 7919) % 97));
    TFastList list(1);
    // Addresses are taken only once words is full, because a growing vector may move its strings.
    for (auto& w : words)
        list.Add(&w);
    int calls = 0;
    list.Sort(&CountingCompare, &calls);
    // Equal neighbours are allowed. The order is that of text, so "10" comes before "9".
    for (int i = 1; i < list.GetCount(); ++i)
        EXPECT_LE(*static_cast<std::string*>(list.GetItems(i - 1)),
                  *static_cast<std::string*>(list.GetItems(i)));
}

}  // namespace
}  // namespace kel
