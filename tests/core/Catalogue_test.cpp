// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which item names a slot, the one walk that names them all, and the item
// rules a draft is checked against, without a QApplication.
#include "../config/Treeutil.h"

#include "app/core/Catalogue.h"
#include "config/Kelcfg.h"
#include "sjis/Sjiscodec.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <random>

namespace kel {
namespace {

void AddItem(TKELConfigElement& root, const std::string& caption, int kind, int sub1, int sub2)
{
    AddCatalogueItem(root, caption, {kind, sub1, sub2});
}

// One slot's line by a walk of its own: the oracle the one walk must agree with.
std::string SlotLine(const TItemBoxFile& box, int index, const TKELConfigElement& root,
                     const TKELConfigElement* skip = nullptr)
{
    const TItemSlot slot = box.Slot(index);
    if (slot.IsEmpty())
        return "- no item -";
    const TKELConfigElement* item =
        FindCatalogueItem(root, [&](const TItemCodes& codes) { return SlotHoldsItem(slot, codes); }, skip);
    return (item != nullptr ? item->GetCaption() : Sjis("- 未定義のアイテム -")) + " [" + IntToStr(slot.Count) + "]";
}

struct CatalogueFixture : ::testing::Test {
    TKELConfigElement root{nullptr, "TOP"};
    TItemBoxFile box;
};

TEST_F(CatalogueFixture, SlotLinesNameThroughCatalogue)
{
    AddItem(root, "First", 5, 1, 2);
    AddItem(root, "Second", 5, 1, 2);
    AddItem(root, "Wide", 300, 1, 2);
    struct {
        int kind, count, sub1, sub2;
        std::string line;
    } cases[] = {
        {0, 9, 9, 9, "- no item -"},
        {5, 15, 1, 2, "First [15]"},
        {5, 0, 1, 2, "First [0]"},
        {5, 255, 1, 2, "First [255]"},
        {5, 3, 1, 3, Sjis("- 未定義のアイテム -") + " [3]"},
        {300 & 0xFF, 1, 1, 2, Sjis("- 未定義のアイテム -") + " [1]"},
    };
    int slot = 0;
    for (const auto& c : cases) {
        box.FillSlot(slot, c.kind, c.count, c.sub1, c.sub2);
        EXPECT_EQ(SlotLines(box, root)[static_cast<std::size_t>(slot)], c.line) << "slot " << slot;
        EXPECT_EQ(SlotLine(box, slot, root), c.line) << "the oracle agrees";
        ++slot;
    }
}

TEST_F(CatalogueFixture, NamingAnItemLackingAValueRaises)
{
    root.AddElement("Broken")->WriteInteger("Kind", 1);
    box.FillSlot(0, 1, 1, 0, 0);
    EXPECT_THROW(SlotLines(box, root), Exception);
}

// The lines of all slots, built one slot at a time: the walk per slot that
// the one walk must agree with, the error it raises included.
std::string LinesSlotBySlot(const TItemBoxFile& box, const TKELConfigElement& root, const TKELConfigElement* skip)
{
    std::string lines;
    try {
        for (int i = 0; i < TItemBoxFile::SlotCount; ++i)
            lines += SlotLine(box, i, root, skip) + "\n";
    } catch (const std::exception& e) {
        return std::string("raised: ") + e.what();
    }
    return lines;
}

std::string LinesInOneWalk(const TItemBoxFile& box, const TKELConfigElement& root, const TKELConfigElement* skip)
{
    std::string lines;
    try {
        for (const std::string& line : SlotLines(box, root, skip))
            lines += line + "\n";
    } catch (const std::exception& e) {
        return std::string("raised: ") + e.what();
    }
    return lines;
}

// Small code ranges make clashes, repeats and misses common; some items lack
// a code, hold one that is no number, or one no slot can hold.
TEST(SlotLines, OneWalkGivesWhatEachSlotsOwnWalkGives)
{
    std::mt19937 random(20261213);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int raised = 0;
    for (int round = 0; round < 2000; ++round) {
        TKELConfigElement root(nullptr, "TOP");
        const int items = pick(12);
        for (int i = 0; i < items; ++i) {
            TKELConfigElement* item = AddCatalogueItem(root, "I" + std::to_string(i), {pick(4), pick(3), pick(2)});
            switch (pick(20)) {
            case 0: item->DeleteValue(pick(3)); break;
            case 1: item->GetValues(pick(3))->SetText(pick(2) ? "x" : ""); break;
            case 2: item->WriteInteger("Kind", 256 + pick(2)); break;
            case 3: item->WriteInteger("SubType2", -1); break;
            default: break;
            }
        }
        TItemBoxFile box;
        // Few filled slots are often all named before a broken item is reached.
        const int filled = pick(2) ? pick(4) : pick(TItemBoxFile::SlotCount);
        for (int n = 0; n < filled; ++n)
            box.FillSlot(pick(TItemBoxFile::SlotCount), pick(4), pick(256), pick(3), pick(2));
        const TKELConfigElement* skip = items > 0 && pick(4) == 0 ? root.GetElements(pick(items)) : nullptr;
        const std::string expected = LinesSlotBySlot(box, root, skip);
        ASSERT_EQ(LinesInOneWalk(box, root, skip), expected) << "round " << round << "\n" << test::DescribeTree(root);
        raised += expected.starts_with("raised");
    }
    EXPECT_GT(raised, 100) << "the rounds reach the errors";
}

// The item rules in the dialog's order, over A (1,0,0) and B (2,0,0), A
// being the item edited: which rule a draft breaks first, and on which field.
TEST(ItemDraft, RulesInTheirOrder)
{
    TKELConfigElement root(nullptr, "TOP");
    const TKELConfigElement* a = AddCatalogueItem(root, "A", {1, 0, 0});
    AddCatalogueItem(root, "B", {2, 0, 0});
    using R = TItemRule;
    using F = TItemField;
    const struct {
        TItemDraft draft;
        TItemCheck check;
    } cases[] = {
        {{"", "x", "x", "x"}, {R::NameMissing, F::Name}},
        {{"A", "x", "0", "0"}, {R::CodeNotANumber, F::Kind}},
        {{"A", "1", "0", "2147483648"}, {R::CodeNotANumber, F::SubType2}},
        {{"A", "0", "x", "0"}, {R::CodeNotANumber, F::SubType1}},
        {{"A", "0", "0", "0"}, {R::KindOutOfRange, F::Kind}},
        {{"A", "256", "0", "0"}, {R::KindOutOfRange, F::Kind}},
        {{"A", "1", "-1", "0"}, {R::SubTypeOutOfRange, F::SubType1}},
        {{"A", "1", "0", "256"}, {R::SubTypeOutOfRange, F::SubType2}},
        {{"B", "2", "0", "0"}, {R::CodesTaken, F::Kind}},
        {{"Emoji \xF0\x9F\x99\x82", "9", "0", "0"}, {R::NameNotShiftJis, F::Name}},
        {{"\xC2\xA5" "100", "9", "0", "0"}, {R::NameNotShiftJis, F::Name}},
        {{"B", "5", "0", "0"}, {R::NameTaken, F::Name}},
        {{"A", "1", "0", "0"}, {}},
        {{"   ", "255", "0", "255"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckItemDraft(root, c.draft, a), c.check) << c.draft.Name << " " << c.draft.Kind;
        EXPECT_EQ(a->GetCaption(), "A") << "a check changes nothing";
    }
    EXPECT_EQ(CheckItemDraft(root, {"A", "9", "0", "0"}, nullptr), (TItemCheck{R::NameTaken, F::Name}))
        << "a new item may not take an item's name";
}

TEST(ItemDraft, ValidDraftGivesWhatToStore)
{
    TKELConfigElement root(nullptr, "TOP");
    const TKELConfigElement* odd = AddCatalogueItem(root, "ab\x81", {9, 0, 0});
    std::string caption;
    TItemCodes codes;
    const TItemDraft shown = DraftOfItem(*odd);
    EXPECT_TRUE(CheckItemDraft(root, {shown.Name, "10", "1", "2"}, odd, &caption, &codes).IsValid());
    EXPECT_EQ(caption, "ab\x81") << "a name left as shown keeps its bytes";
    EXPECT_EQ(codes, (TItemCodes{10, 1, 2}));
    EXPECT_TRUE(CheckItemDraft(root, {"剣～表", "9", "1", "0"}, odd, &caption, &codes).IsValid());
    EXPECT_EQ(caption, "\x8C\x95\x81\x60\x95\x5C");
}

// Another item's stored code: no number reads as the user's error, a
// missing one raises, as the walk for duplicates meets it.
TEST(ItemDraft, BrokenItemsOnTheWay)
{
    TKELConfigElement root(nullptr, "TOP");
    root.AddElement("Bad")->AddValue("Kind", "x");
    EXPECT_EQ(CheckItemDraft(root, {"N", "9", "0", "0"}, nullptr), (TItemCheck{TItemRule::CodeNotANumber, TItemField::None}));
    root.GetElements(0)->GetValues(0)->SetText("1");
    EXPECT_THROW(CheckItemDraft(root, {"N", "9", "0", "0"}, nullptr), Exception);
}

}  // namespace
}  // namespace kel
