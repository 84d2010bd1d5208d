// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Treeutil.h"

#include "config/Kelcfg.h"
#include "config/Keldefs.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kel {
namespace {

// Checks a config tree in which a root element holds child elements and named values. Most tests
// start from the fixture's fresh root, build a few nodes, then look at what a call returns or
// raises and at what the tree holds afterwards. Refused changes mostly go through MessageOf, which
// turns the raised Exception into its text for an exact comparison. The lookup tests at the end
// build their own roots, because they need lists of several sizes or a value that is not in its
// owner's list.
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.GetMessage();
    }
    // Returning a fixed text lets a call that wrongly succeeds show up as a mismatch in the
    // caller's comparison.
    return "(nothing raised)";
}

// Takes direct children only, in list order, so one comparison checks their number, order and
// captions together.
std::vector<std::string> Captions(const TKELConfigElement& e)
{
    std::vector<std::string> result;
    for (int i = 0; i < e.GetElementCount(); ++i)
        result.push_back(e.GetElements(i)->GetCaption());
    return result;
}

// googletest builds a new fixture for each test, so no test sees nodes that another one added. The
// pointers handed back by AddElement and AddValue are never deleted by the tests.
struct TreeFixture : ::testing::Test {
    TKELConfigElement root{nullptr, "TOP"};
};

TEST_F(TreeFixture, RenamingToCurrentNameIsNoOp)
{
    TKELConfigElement* child = root.AddElement("a");
    TKELConfigValue* value = child->AddValue("n", "t");
    // The search for duplicates must leave out the node being renamed, or setting the name it
    // already has would raise.
    EXPECT_NO_THROW(child->SetCaption("a"));
    EXPECT_NO_THROW(value->SetName("n"));
    EXPECT_NO_THROW(root.SetCaption("anything"));
    EXPECT_EQ(root.GetCaption(), "anything");
}

TEST_F(TreeFixture, ValueRenameClashRaisesAndKeepsNames)
{
    TKELConfigElement* a = root.AddElement("a");
    TKELConfigElement* b = root.AddElement("b");
    TKELConfigValue* kind = a->AddValue("Kind", "1");
    a->AddValue("Sub", "2");
    b->AddValue("Other", "3");
    // This message opens the name with a backquote, while the one for a caption clash opens it
    // with an apostrophe. The whole text is compared, so the two must stay different.
    EXPECT_EQ(MessageOf([&] { kind->SetName("Sub"); }),
              "TKELConfigValue: Name `Sub" + Sjis("' が重複しています。"));
    EXPECT_EQ(kind->GetName(), "Kind");
    EXPECT_EQ(a->GetValues(1)->GetName(), "Sub");
    // The name is taken in a but free in b: names have to be unique only within one element.
    b->GetValues(0)->SetName("Kind");
    EXPECT_EQ(b->GetValues(0)->GetName(), "Kind");
}

TEST_F(TreeFixture, CaptionClashRaisesWithApostrophes)
{
    root.AddElement("x");
    TKELConfigElement* y = root.AddElement("y");
    EXPECT_EQ(MessageOf([&] { y->SetCaption("x"); }),
              "TKELConfigElement: Caption 'x" + Sjis("' が重複しています。"));
    EXPECT_EQ(y->GetCaption(), "y");
}

TEST_F(TreeFixture, DuplicateAddsRaiseAndAddNothing)
{
    root.AddElement("X");
    EXPECT_EQ(MessageOf([&] { root.AddElement("X"); }),
              "TKELConfigElement: AddElement->Caption `X" + Sjis("' が重複しています。"));
    EXPECT_EQ(root.GetElementCount(), 1);
    root.AddValue("v", "1");
    EXPECT_EQ(MessageOf([&] { root.AddValue("v", "2"); }),
              "TKELConfigElement: AddValue->Name `v" + Sjis("' が重複しています。"));
    EXPECT_EQ(root.GetValueCount(), 1);
    // The old text is still there, so a refused AddValue does not overwrite the value it clashed
    // with.
    EXPECT_EQ(root.GetValues(0)->GetText(), "1");
}

// Captions that differ only after a zero byte would be saved alike.
TEST_F(TreeFixture, ZeroBytesAreRefusedWhenSetAndChangeNothing)
{
    using namespace std::string_literals;
    // The s suffix keeps all three bytes. Without it the string would end at the zero byte and the
    // cases would only try "a".
    const std::string zero = "a\0b"s;
    TKELConfigElement* item = root.AddElement("item");
    TKELConfigValue* value = item->AddValue("n", "t");
    // Taken once before the cases run. Each refused call must leave the tree matching it, so the
    // cases do not depend on their order.
    const std::string before = test::DescribeTree(root);
    const struct {
        const char* call;
        std::function<void()> action;
        const char* field;
    } cases[] = {
        {"AddElement", [&] { root.AddElement(zero); }, "TKELConfigElement: Caption"},
        {"TryAddElement", [&] { root.TryAddElement(zero); }, "TKELConfigElement: Caption"},
        {"SetCaption", [&] { item->SetCaption(zero); }, "TKELConfigElement: Caption"},
        {"SetCaption of a root", [&] { root.SetCaption(zero); }, "TKELConfigElement: Caption"},
        {"AddValue name", [&] { item->AddValue(zero, "t"); }, "TKELConfigValue: Name"},
        {"AddValue text", [&] { item->AddValue("m", zero); }, "TKELConfigValue: Text"},
        {"TryAddValue name", [&] { item->TryAddValue(zero, "t"); }, "TKELConfigValue: Name"},
        {"TryAddValue text", [&] { item->TryAddValue("m", zero); }, "TKELConfigValue: Text"},
        {"SetName", [&] { value->SetName(zero); }, "TKELConfigValue: Name"},
        {"SetText", [&] { value->SetText(zero); }, "TKELConfigValue: Text"},
        {"MakeRoot", [&] { TKELConfigElement::MakeRoot(zero); }, "TKELConfigElement: Caption"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.action), c.field + Sjis(" にゼロのバイト（0x00）は使えません。")) << c.call;
        EXPECT_EQ(test::DescribeTree(root), before) << c.call;
    }
    // A zero byte in a file is refused as it is read.
    TKELConfigFile file;
    // The zero byte sits inside a child's caption, and the s suffix again keeps the text from
    // ending there.
    const std::string text = "[TOP]{[a\0b]{}}"s;
    TMemoryBlockSource bytes(text);
    EXPECT_THROW(file.LoadFromStream(bytes), Exception);
}

TEST_F(TreeFixture, CaptionsCompareByteExact)
{
    root.AddElement("abc");
    EXPECT_NO_THROW(root.AddElement("ABC"));
    EXPECT_NO_THROW(root.AddElement("abc "));
    // Had case been ignored, this would find the first child, "abc", instead of the second.
    EXPECT_EQ(root.FindElement("ABC"), root.GetElements(1));
    EXPECT_EQ(root.FindElement("ab"), nullptr);
}

TEST_F(TreeFixture, WriteIntegerAppendsThenChangesInPlace)
{
    root.AddValue("First", "x");
    root.WriteInteger("Kind", 3);
    ASSERT_EQ(root.GetValueCount(), 2);
    EXPECT_EQ(root.GetValues(1)->GetName(), "Kind");
    EXPECT_EQ(root.GetValues(1)->GetText(), "3");
    root.WriteInteger("Kind", 12);
    EXPECT_EQ(root.GetValues(1)->GetText(), "12");
    // The old text "x" is not a number, so writing must replace it without first reading it as
    // one.
    root.WriteInteger("First", -5);
    EXPECT_EQ(root.GetValues(0)->GetText(), "-5");
    EXPECT_EQ(root.ReadInteger("Kind"), 12);
}

TEST_F(TreeFixture, ReadIntegerErrors)
{
    root.AddValue("Bad", "abc");
    EXPECT_THROW(root.ReadInteger("Bad"), EConvertError);
    // A text that is no integer and a missing value are told apart: the first quotes the text, the
    // second names the value.
    EXPECT_EQ(MessageOf([&] { root.ReadInteger("Bad"); }), "'abc' " + Sjis("は整数ではありません"));
    EXPECT_EQ(MessageOf([&] { root.ReadInteger("Kind"); }),
              "TKELConfigElement::ReadInteger\n  Value `Kind" + Sjis("' がありません。"));
}

TEST_F(TreeFixture, SortByUnsignedBytesOptionallyRecursive)
{
    TKELConfigElement* b = root.AddElement("b");
    root.AddElement("B");
    root.AddElement(Sjis("新しいアイテム"));
    root.AddElement("a");
    root.AddElement("");
    b->AddElement("z");
    b->AddElement("y");
    root.SortElements(false);
    // "B" (0x42) comes before "a" (0x61), and the empty caption before both. The Japanese caption
    // starts with a byte above 0x7F, so it comes last only if bytes compare as unsigned.
    EXPECT_EQ(Captions(root), (std::vector<std::string>{"", "B", "a", "b", Sjis("新しいアイテム")}));
    EXPECT_EQ(Captions(*b), (std::vector<std::string>{"z", "y"}));
    root.SortElements(true);
    // The pointer b is still good after two sorts of its parent, so sorting reorders the children
    // without replacing them.
    EXPECT_EQ(Captions(*b), (std::vector<std::string>{"y", "z"}));
}

TEST_F(TreeFixture, CompareCaptionsIsUnsignedAndShorterFirst)
{
    EXPECT_EQ(CompareCaptions("ab", "abc"), -1);
    EXPECT_EQ(CompareCaptions("abc", "ab"), 1);
    // As unsigned bytes 0x7A is below 0x81. With signed chars 0x81 would be -127 and the result
    // would flip.
    EXPECT_EQ(CompareCaptions("z", "\x81"), -1);
    EXPECT_EQ(CompareCaptions("same", "same"), 0);
}

TEST_F(TreeFixture, RemovingChildrenDestroysAndCloses)
{
    root.AddElement("a");
    TKELConfigElement* b = root.AddElement("b");
    b->AddElement("grandchild")->AddValue("v", "1");
    root.AddElement("c");
    // Takes the grandchild and its value along. The pointer b is not used after this.
    b->Remove();
    EXPECT_EQ(Captions(root), (std::vector<std::string>{"a", "c"}));
    root.DeleteElement(0);
    EXPECT_EQ(Captions(root), (std::vector<std::string>{"c"}));
    // One child is left, so -1 and 1 lie just outside the range on either side. The root has no
    // values, so both are out of range there too.
    for (int index : {-1, 1}) {
        EXPECT_THROW(root.DeleteElement(index), EListError);
        EXPECT_THROW(root.DeleteValue(index), EListError);
    }
    EXPECT_EQ(root.GetElementCount(), 1);
    EXPECT_EQ(MessageOf([&] { root.Remove(); }),
              "TKELConfigElement: Remove " + Sjis("親なしは、削除不可能です。"));
}

TEST_F(TreeFixture, RemoveElementOfStrangerRaisesAndKeepsIt)
{
    TKELConfigElement other(nullptr, "other");
    TKELConfigElement* stranger = other.AddElement("s");
    // The element is somebody else's child, so the call must raise and leave it with its real
    // parent.
    EXPECT_THROW(root.RemoveElement(stranger), EListError);
    EXPECT_EQ(other.GetElementCount(), 1);
    EXPECT_EQ(other.GetElements(0), stranger);
}

TEST_F(TreeFixture, DeleteAndClearValues)
{
    root.AddValue("a", "1");
    root.AddValue("b", "2");
    root.AddValue("c", "3");
    root.DeleteValue(1);
    EXPECT_EQ(root.GetValues(1)->GetName(), "c");
    EXPECT_EQ(root.FindValue("b"), nullptr);
    root.ClearValues();
    EXPECT_EQ(root.GetValueCount(), 0);
    // Clearing must also free the names, or this would raise as a duplicate.
    EXPECT_NO_THROW(root.AddValue("b", ""));
}

// Lists long enough to be indexed must behave exactly as short ones.
TEST(TreeLookup, ShortAndLongListsAgree)
{
    for (int size : {5, 100, 100000}) {
        SCOPED_TRACE(size);
        TKELConfigElement root(nullptr, "TOP");
        for (int i = 0; i < size; ++i) {
            root.AddElement("e" + std::to_string(i));
            root.AddValue("v" + std::to_string(i), "");
        }
        // The step keeps the probes to about a hundred: size 5 steps by 1 and checks all, size 100
        // steps by 2, size 100000 steps by 1001.
        for (int i = 0; i < size; i += 1 + size / 100) {
            ASSERT_EQ(root.FindElement("e" + std::to_string(i)), root.GetElements(i));
            ASSERT_EQ(root.FindValue("v" + std::to_string(i)), root.GetValues(i));
        }
        TKELConfigElement* third = root.GetElements(3);
        TKELConfigValue* value = root.GetValues(3);
        // The shortest list has just e0 to e4, so both the node at index 3 and the name it clashes
        // with exist at each size.
        EXPECT_THROW(third->SetCaption("e4"), Exception);
        EXPECT_THROW(value->SetName("v4"), Exception);
        third->SetCaption("renamed");
        value->SetName("renamed");
        EXPECT_EQ(root.FindElement("e3"), nullptr);
        EXPECT_EQ(root.FindElement("renamed"), third);
        EXPECT_EQ(root.FindValue("renamed"), value);
        // The rename gave up "e3", so the name can be used again. The new element goes to the end
        // and leaves index 3 alone.
        EXPECT_NO_THROW(root.AddElement("e3"));
        EXPECT_NO_THROW(root.AddValue("v3", ""));
        third->Remove();
        root.DeleteValue(3);
        EXPECT_EQ(root.FindElement("renamed"), nullptr);
        EXPECT_EQ(root.FindValue("renamed"), nullptr);
        EXPECT_NO_THROW(root.AddElement("renamed"));
        root.SortElements(false);
        // "e0" is the lowest caption left, since "renamed" sorts after those starting with "e".
        // The lookup must agree with the new order.
        EXPECT_EQ(root.FindElement("e0"), root.GetElements(0));
        root.ClearElements();
        EXPECT_EQ(root.FindElement("e0"), nullptr);
        EXPECT_NO_THROW(root.AddElement("e0"));
    }
}

// A value made outside its owner's list must not disturb the owner's lookups.
TEST(TreeLookup, ValueOutsideTheListLeavesOwnerAlone)
{
    TKELConfigElement root(nullptr, "TOP");
    for (int i = 0; i < 40; ++i)
        root.AddValue("v" + std::to_string(i), "");
    // Names root as its owner but is never added to its list, and is made with a name that root
    // already holds.
    TKELConfigValue loose(&root, "v1", "");
    EXPECT_THROW(loose.SetName("v2"), Exception);
    // This rename succeeds. The owner must neither lose its own "v1" nor start to find "free".
    loose.SetName("free");
    EXPECT_EQ(root.FindValue("v1"), root.GetValues(1));
    EXPECT_EQ(root.FindValue("free"), nullptr);
}

}  // namespace
}  // namespace kel
