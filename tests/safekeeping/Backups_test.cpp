// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The names of kept versions: how a version is named, ordered and read
// back, and how a long file name is cut to leave room for the version.
#include "safekeeping/Backups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace kel::test {
namespace {

// A numbered version is named by its number and UTC, and shown in local
// time; only the names the store writes are versions.
TEST(VersionNames, ANumberAndUtcWrittenOneWayOnly)
{
    using namespace std::chrono;
    const TVersionName version{12, sys_days{2026y / 12 / 13} + 1h + 15min + 123ms};
    EXPECT_EQ(VersionName(version), "00000012-20261213-011500-123Z");
    const std::optional<TVersionName> read = ReadVersionName("00000012-20261213-011500-123Z");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Number, 12u);
    EXPECT_EQ(read->When, version.When);
    EXPECT_TRUE(ReadVersionName("123456789-20261213-011500-123Z")) << "past eight digits";
    for (const char* other : {"0000012-20261213-011500-123Z", "000000012-20261213-011500-123Z",
                              "00000012-20261313-011500-123Z", "00000012-20260229-011500-123Z",
                              "00000012-20261213-241500-123Z", "00000012-20261213-011500-123z",
                              "00000012-20261213-011500-123", "00000012-19691231-235959-999Z",
                              "00000012-20261213-011500-123Z.tmp", "x0000012-20261213-011500-123Z", ""})
        EXPECT_FALSE(ReadVersionName(other)) << other;
}

TEST(VersionStem, FitsTheNameAndTheStampInTheLimit)
{
    const std::string fits(255 - 20, 'a');
    EXPECT_EQ(VersionStem(fits, 255), fits);
    const std::string longer(255 - 19, 'a');
    const std::string stem = VersionStem(longer, 255);
    EXPECT_EQ(stem.size() + 20, 255u);
    EXPECT_NE(stem, VersionStem(std::string(255 - 19, 'b'), 255));
    EXPECT_NE(stem, VersionStem(longer + "x", 255)) << "the hash tells names with one start apart";
    // Never inside a UTF-8 character.
    std::string utf8;
    while (utf8.size() < 250)
        utf8 += "\xE3\x81\x82";
    const std::string cut = VersionStem(utf8, 255);
    EXPECT_EQ(cut.size() - 9 - (cut.size() - 9) % 3, cut.size() - 9);
}

}  // namespace
}  // namespace kel::test
