// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages that carry a file name or a system reason, under a Japanese
// locale: the whole message must decode as Shift-JIS, name and reason intact.
#include "Filecases.h"

#include "config/Kelcfg.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace kel {
namespace {

class JapaneseLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Locale.IsSet()) << GetParam() << " is missing: localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 "
                                    << "(scripts/test.sh does it)";
    }
    test::TLocaleGuard Locale{GetParam()};
};

TEST_P(JapaneseLocale, SystemReasonIsTheLocalesJapaneseTextInShiftJis)
{
    // glibc's Japanese text for ENOENT, from libc-l10n.
    EXPECT_EQ(SjisToUtf8(SystemReason(ENOENT)), "そのようなファイルやディレクトリはありません");
}

TEST_P(JapaneseLocale, FailureMessagesHoldTheNameAndTheReasonIntact)
{
    test::TempDir temp;
    const std::string utf8Name = temp.Path("テスト用カタログ.cfg");
    const std::string sjisName = temp.Path("\x83\x65\x83\x58\x83\x67.cfg");  // テスト.cfg in Shift-JIS bytes
    TKELConfigFile file;
    // Cannot be opened.
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(utf8Name); }), utf8Name, ENOENT);
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(sjisName); }), temp.Path("テスト.cfg"), ENOENT);
    // Not a regular file.
    std::filesystem::create_directory(sjisName);
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(sjisName); }), temp.Path("テスト.cfg"), 0);
    // Cannot be written; write-protected; a read error part way.
    test::ExpectMessageIntact(test::MessageOf([&] { file.SaveToFile(temp.Path("無い/テスト.cfg"), true); }),
                 temp.Path("無い/テスト.cfg"), ENOENT);
    test::WriteFileBytes(utf8Name, "[TOP]{[a]{}}");
    {
        test::TFaultLayer layer;
        layer.Step = test::TStep::Open;
        layer.Nth = 1;
        layer.OpenFlags = O_WRONLY;
        layer.Error = EACCES;
        test::ExpectMessageIntact(test::MessageOf([&] { file.SaveToFile(utf8Name, true, layer); }), utf8Name, EACCES);
    }
    {
        test::TFaultLayer layer;
        layer.Step = test::TStep::Read;
        layer.Nth = 1;
        test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(utf8Name, layer); }), utf8Name, EIO);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, JapaneseLocale, ::testing::Values("ja_JP.UTF-8", "ja_JP.EUC-JP"),
                         [](const auto& info) { return std::strstr(info.param, "UTF") ? "Utf8" : "EucJp"; });

}  // namespace
}  // namespace kel
