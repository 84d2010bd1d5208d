// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of the store's errors outside files, and the message as UTF-8.
#include "Filecases.h"

#include "config/Kelcfg.h"
#include "config/Keldefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace kel {
namespace {

TEST(ErrorKind, OneArgumentConstructorsGiveOtherOrTheirClassesKind)
{
    const Exception plain("plain");
    EXPECT_EQ(plain.GetKind(), TErrorKind::Other);
    EXPECT_EQ(plain.GetFileName(), "");
    EXPECT_EQ(plain.GetLine(), 0);
    // The subclasses' own kind, also for one raised outside the store.
    EXPECT_EQ(EListError("list").GetKind(), TErrorKind::Rule);
    EXPECT_EQ(EConvertError("convert").GetKind(), TErrorKind::Rule);
}

class TreeRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        A = Top.AddElement("A");
        Top.AddElement("B");
        A->AddValue("Kind", "1");
        A->AddValue("Memo", "not a number");
    }

    TKELConfigElement Top{nullptr, "TOP"};
    TKELConfigElement Stranger{nullptr, "stranger"};
    TKELConfigElement* A = nullptr;
};

// Every refusal of a call is Rule, whatever its class, and names no file or
// line; the class still tells a list or conversion error apart.
TEST_F(TreeRules, EveryRefusedCallIsRule)
{
    const struct {
        const char* what;
        std::function<void()> call;
        const std::type_info& type;
    } cases[] = {
        {"a duplicate caption added", [&] { Top.AddElement("B"); }, typeid(Exception)},
        {"a duplicate caption set", [&] { A->SetCaption("B"); }, typeid(Exception)},
        {"a duplicate value name added", [&] { A->AddValue("Kind", "2"); }, typeid(Exception)},
        {"a duplicate value name set", [&] { A->FindValue("Memo")->SetName("Kind"); }, typeid(Exception)},
        {"Remove on a root", [&] { Top.Remove(); }, typeid(Exception)},
        {"a zero byte in a caption", [&] { A->SetCaption(std::string("a\0b", 3)); }, typeid(Exception)},
        {"ReadInteger of a missing value", [&] { A->ReadInteger("Count"); }, typeid(Exception)},
        {"ReadInteger of a text that is no integer", [&] { A->ReadInteger("Memo"); }, typeid(EConvertError)},
        {"StrToInt of a text that is no integer", [] { StrToInt("12a"); }, typeid(EConvertError)},
        {"an index past the children", [&] { Top.GetElements(2); }, typeid(EListError)},
        {"a negative value index", [&] { A->DeleteValue(-1); }, typeid(EListError)},
        {"a move past the end", [&] { Top.MoveElement(0, 2); }, typeid(EListError)},
        {"removing a child of another tree", [&] { Top.RemoveElement(&Stranger); }, typeid(EListError)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.GetKind(), TErrorKind::Rule);
            EXPECT_EQ(typeid(e), c.type);
            EXPECT_EQ(e.GetFileName(), "");
            EXPECT_EQ(e.GetLine(), 0);
        }
    }
}

// The message as a person reads it: Japanese text and a Shift-JIS file
// name converted, every byte that is no character kept as an escape.
TEST(ErrorKind, Utf8MessageIsReadableAndLosesNoByte)
{
    const struct {
        const char* what;
        std::string sjis;
        std::string utf8;
    } cases[] = {
        {"Japanese", Sjis("要素の入れ子が深すぎます。"), "要素の入れ子が深すぎます。"},
        {"a backslash as a second byte", Sjis("表 \\n"), "表 \\n"},
        {"a lead byte at the end", "Caption '\x82", "Caption '\\x82"},
        {"a lead byte before a byte that cannot follow it", "\x82 A", "\\x82 A"},
        {"bytes that start no character", "\x80\xA0\xFD", "\\x80\\xA0\\xFD"},
        {"a pair without a character", Sjis("名") + "\x85\x9F", "名\\x85\\x9F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exception e(TErrorKind::Rule, c.sjis);
        EXPECT_EQ(e.GetUtf8Message(), c.utf8);
        EXPECT_EQ(e.GetMessage(), c.sjis);
    }
}

TEST(ErrorKind, Utf8MessageShowsAShiftJisFileNameAsJapanese)
{
    test::TempDir temp;
    const std::string sjisName = temp.Path("") + "\x83\x65\x83\x58\x83\x67.cfg";  // テスト.cfg in Shift-JIS bytes
    TKELConfigFile file;
    const Exception e = test::ErrorOf([&] { file.LoadFromFile(sjisName); });
    EXPECT_EQ(e.GetFileName(), sjisName);
    // On Windows, which takes names as UTF-8, these bytes name no file.
    EXPECT_EQ(e.GetUtf8Message(), "ファイル '" + temp.Path("テスト.cfg") + "' を読み込めませんでした。（" +
                                      test::ReadReason(sjisName).GetBytes() + "）");
}

}  // namespace
}  // namespace kel
