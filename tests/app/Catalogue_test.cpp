// Which item names a slot, the one walk that names them all, and the item
// rules a draft is checked against, without a QApplication.
#include "../config/Treeutil.h"

#include "app/Catalogue.h"
#include "config/Kelcfg.h"
#include "config/Sjiscodec.h"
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

}  // namespace
}  // namespace kel
