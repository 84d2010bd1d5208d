// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages that carry a file name or a system reason, under a Japanese
// locale: the whole message must decode as Shift-JIS, name and reason intact.
#include "Filecases.h"

#include "config/Kelcfg.h"
#include "config/Kelcfg_files.h"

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

TEST_P(JapaneseLocale, TheSystemsReasonIsTheLocalesJapaneseText)
{
    test::TempDir temp;
    // glibc's Japanese text for ENOENT, from libc-l10n, in UTF-8 whatever
    // the locale's encoding.
    EXPECT_EQ(test::ReadReason(temp.Path("missing")).GetBytes(), "そのようなファイルやディレクトリはありません");
}

TEST_P(JapaneseLocale, FailureMessagesHoldTheNameAndTheReasonIntact)
{
    test::TempDir temp;
    const std::string utf8Name = temp.Path("テスト用カタログ.cfg");
    const std::string sjisName = temp.Path("\x83\x65\x83\x58\x83\x67.cfg");  // テスト.cfg in Shift-JIS bytes
    TKELConfigFile file;
    // Cannot be opened.
    const TUtf8Text missing = test::ReadReason(utf8Name);
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(utf8Name); }), utf8Name, missing);
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(sjisName); }), temp.Path("テスト.cfg"), missing);
    // Not a regular file.
    std::filesystem::create_directory(sjisName);
    test::ExpectMessageIntact(test::MessageOf([&] { file.LoadFromFile(sjisName); }), temp.Path("テスト.cfg"), {});
    // Cannot be written; write-protected; a read error part way.
    test::ExpectMessageIntact(test::MessageOf([&] { file.SaveToFile(temp.Path("無い/テスト.cfg"), true); }),
                              temp.Path("無い/テスト.cfg"), missing);
    test::WriteFileBytes(utf8Name, "[TOP]{[a]{}}");
    for (const TFileError error : {TFileError::ReadOnly, TFileError::Other}) {
        test::TFailingFiles files;
        files.Fail(test::TOperation::Replace, test::Failure(error, missing.GetBytes()));
        files.Fail(test::TOperation::Read, test::Failure(error, missing.GetBytes()));
        test::ExpectMessageIntact(test::MessageOf([&] { SaveConfigFile(file, utf8Name, true, files); }), utf8Name,
                                  missing);
        test::ExpectMessageIntact(test::MessageOf([&] { LoadConfigFile(file, utf8Name, files); }), utf8Name, missing);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, JapaneseLocale, ::testing::Values("ja_JP.UTF-8", "ja_JP.EUC-JP"),
                         [](const auto& info) { return std::strstr(info.param, "UTF") ? "Utf8" : "EucJp"; });

}  // namespace
}  // namespace kel
