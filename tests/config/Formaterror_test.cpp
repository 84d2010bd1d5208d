// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Errors of a file's text: of kind Format, at the line where the offending
// caption or value name begins, and from a file with the file's name,
// however the text comes in blocks.
#include "Filecases.h"

#include "config/Kelcfg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kel {
namespace {

const std::string TempElement = "--KELConfigFile_LoadFromFile_TempElement--";
const std::string TempValue = "--KELConfigFile_LoadFromFile_TempValue--";

std::string Duplicate(const std::string& prefix, const std::string& name)
{
    return prefix + name + Sjis("' が重複しています。");
}

void ExpectFormat(const Exception& e, const std::string& fileName, std::int64_t line, const std::string& message)
{
    EXPECT_EQ(e.GetKind(), TErrorKind::Format);
    EXPECT_EQ(e.GetFileName(), fileName);
    EXPECT_EQ(e.GetLine(), line);
    EXPECT_EQ(e.GetMessage(), message) << e.GetUtf8Message();
}

TEST(FormatErrors, EachTellsTheLineWhereItsCaptionOrNameBegins)
{
    std::string deep;
    for (int i = 0; i < 1001; ++i)
        deep += "[x] {\r\n";
    // Longer than a file's block, with its fault far behind the first.
    std::string catalogue = "[TOP] {\r\n";
    for (int i = 0; i < 5000; ++i)
        catalogue += "  [Item_" + std::to_string(i) + "] {\r\n    <Kind> \"1\"\r\n  }\r\n";
    catalogue += "  [Item_7] {}\r\n}\r\n";
    const std::string caption = "TKELConfigElement: Caption '";
    const std::string name = "TKELConfigValue: Name `";
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t line;
        std::string message;
    } cases[] = {
        {"a duplicate caption", "[TOP] {\r\n  [A] {}\r\n  # [A] {} in a comment\r\n  [A] {}\r\n}\r\n", 4,
         Duplicate(caption, "A")},
        {"a duplicate value name", "[TOP] {\n  [A] {\n    <Kind> \"1\"\n    <Kind> \"2\"\n  }\n}\n", 4,
         Duplicate(name, "Kind")},
        {"a name after a text of several lines", "[TOP] {\n  <Memo>\n    \"one\\n\"\n    \"two\"\n  <Memo> \"x\"\n}\n",
         5, Duplicate(name, "Memo")},
        {"a caption holding a line feed", "[TOP] {\n  [A\nB] {}\n  [A\nB] {}\n}\n", 4,
         Duplicate(caption, "A\nB")},
        {"a Japanese caption", Sjis("[TOP] {\n  [表] {}\n  [表] {}\n}\n"), 3, Duplicate(caption, Sjis("表"))},
        {"a duplicate beside the reader's own caption",
         "[TOP] {\n  [" + TempElement + "] {}\n  [B] {}\n  [B] {}\n}\n", 4,
         Duplicate("TKELConfigElement: AddElement->Caption `", "B")},
        {"a duplicate beside the reader's own value name",
         "[TOP] {\n  <" + TempValue + "> \"1\"\n  <B> \"2\"\n  <B> \"3\"\n}\n", 4,
         Duplicate("TKELConfigElement: AddValue->Name `", "B")},
        {"a zero byte in a caption", std::string("[TOP] {\n  [A\0B] {}\n}\n", 21), 2,
         "TKELConfigElement: Caption" + Sjis(" にゼロのバイト（0x00）は使えません。")},
        {"a zero byte in a text", std::string("[TOP] {\n  <K>\n    \"a\0b\"\n}\n", 26), 2,
         "TKELConfigValue: Text" + Sjis(" にゼロのバイト（0x00）は使えません。")},
        {"nesting too deep", deep, 1001, "TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。")},
        {"far into a long file", catalogue, 15002, Duplicate(caption, "Item_7")},
    };
    test::TempDir temp;
    const std::string path = temp.Path("Factory.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFileBytes(path, c.bytes);
        {
            TKELConfigFile file;
            ExpectFormat(test::ErrorOf([&] { file.LoadFromFile(path); }), path, c.line, c.message);
        }
        for (const std::size_t blockSize : {std::string_view::npos, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE("blocks of " + std::to_string(blockSize) + " bytes");
            TKELConfigFile file;
            TMemoryBlockSource source(c.bytes, blockSize);
            ExpectFormat(test::ErrorOf([&] { file.LoadFromStream(source); }), "", c.line, c.message);
        }
    }
}

}  // namespace
}  // namespace kel
