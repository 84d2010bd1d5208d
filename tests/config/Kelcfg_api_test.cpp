// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Kelcfg.h"
#include "config/Keldefs.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel {
namespace {

// A const tree gives only const nodes and has no call that changes it (that
// no node can be deleted from outside is the test Delete_node_refused.cpp).
template <typename T>
concept Changeable = requires(T& e) { e.AddElement(""); };
static_assert(!Changeable<const TKELConfigElement> && Changeable<TKELConfigElement>);
static_assert(std::is_same_v<decltype(std::declval<const TKELConfigElement&>().GetElements(0)),
                             const TKELConfigElement*>);
static_assert(std::is_same_v<decltype(std::declval<const TKELConfigElement&>().FindValue("")),
                             const TKELConfigValue*>);
static_assert(std::is_same_v<decltype(*std::declval<const TKELConfigElement&>().Elements().begin()),
                             const TKELConfigElement*>);
static_assert(std::is_same_v<decltype(std::declval<const TKELConfigFile&>().GetTop()), const TKELConfigElement*>);

struct Catalogue : ::testing::Test {
    Catalogue()
    {
        TKELConfigElement* potion = root->AddElement("Potion");
        potion->AddValue("Kind", "1");
        potion->AddValue("Count", "3");
        root->AddElement(Sjis("薬草"))->AddValue(Sjis("名前"), Sjis("やくそう"));
        root->AddElement("Broken")->AddValue("Count", "many");
    }
    TRootElement root = TKELConfigElement::MakeRoot("TOP");
};

TEST_F(Catalogue, RangeForWalksChildrenAndValuesInOrder)
{
    std::vector<std::string> seen;
    for (const TKELConfigElement* item : std::as_const(*root).Elements()) {
        seen.push_back(item->GetCaption());
        for (const TKELConfigValue* value : item->Values())
            seen.push_back(value->GetName() + "=" + value->GetText());
    }
    const std::vector<std::string> expected = {"Potion", "Kind=1", "Count=3", Sjis("薬草"),
                                               Sjis("名前") + "=" + Sjis("やくそう"), "Broken", "Count=many"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(root->Elements().size(), 3);
    EXPECT_TRUE(root->FindElement("Potion")->FindElement("x") == nullptr);
    EXPECT_TRUE(root->GetElements(1)->Elements().empty());

    // Through a non-const element the nodes can be changed.
    for (TKELConfigElement* item : root->Elements())
        item->WriteInteger("Seen", 1);
    EXPECT_EQ(root->GetElements(2)->ReadInteger("Seen"), 1);
}

TEST_F(Catalogue, RemovingWhileWalkingRaisesInsteadOfReadingFreedMemory)
{
    EXPECT_THROW(
        for (TKELConfigElement* item : root->Elements()) {
            if (item->GetCaption() == "Potion")
                root->ClearElements();
        },
        EListError);
}

TEST_F(Catalogue, LookupsWithADefault)
{
    const TKELConfigElement& potion = *std::as_const(*root).FindElement("Potion");
    EXPECT_EQ(potion.ReadInteger("Count", 1), 3);
    EXPECT_EQ(potion.ReadInteger("Missing", 1), 1);
    EXPECT_EQ(potion.ReadText("Kind", "0"), "1");
    EXPECT_EQ(potion.ReadText("Missing", "none"), "none");
    // A value that is there and broken is not taken for a missing one.
    EXPECT_THROW(root->FindElement("Broken")->ReadInteger("Count", 1), EConvertError);
}

TEST_F(Catalogue, LookupsByUtf8Name)
{
    const TKELConfigElement* herb = root->FindElementUtf8("薬草");
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb, root->FindElement(Sjis("薬草")));
    EXPECT_EQ(herb, root->FindElementUtf8(u8"薬草"));
    ASSERT_NE(herb->FindValueUtf8(u8"名前"), nullptr);
    EXPECT_EQ(herb->FindValueUtf8("名前")->GetText(), Sjis("やくそう"));
    EXPECT_EQ(root->FindElementUtf8("Potion"), root->GetElements(0));
    // No Shift-JIS form, or not UTF-8 at all: nothing can have that name.
    EXPECT_EQ(root->FindElementUtf8("🙂"), nullptr);
    EXPECT_EQ(root->FindElementUtf8(Sjis("薬草")), nullptr);
    EXPECT_EQ(herb->FindValueUtf8("\xFF"), nullptr);
}

TEST(Roots, MakeRootOwnsTheTreeAndDestroysItWhole)
{
    TRootElement root = TKELConfigElement::MakeRoot("TOP");
    EXPECT_EQ(root->GetParent(), nullptr);
    root->AddElement("a")->AddElement("b")->AddValue("n", "t");
    EXPECT_THROW(root->Remove(), Exception);
    root.reset();  // frees the whole tree; LeakSanitizer sees the rest
}

}  // namespace
}  // namespace kel
