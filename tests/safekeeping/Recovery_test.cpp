// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file's bytes: what the encoder writes comes back whole, and
// nothing else is taken for a recovery file.
#include "platform/Filestamp.h"
#include "safekeeping/Recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kel::test {
namespace {

TEST(Journal, HoldsEveryByteAndTellsADamagedOne)
{
    TRecoveryState state;
    state.Save = TRecoveredSave{"\x83\x5A\x81\x5B\x83\x75.GRIMVAULT2", {true, 1, 2, 2048, 3}, std::string(2048, '\0')};
    state.Save->Image[100] = '\xFF';
    state.Catalogue = TRecoveredCatalogue{"Factory.cfg", {false, 0, 0, 0, 0}, "[TOP] {\r\n}\r\n"};
    const std::string bytes = EncodeRecovery(state);
    const std::optional<TRecoveryState> back = DecodeRecovery(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Save->FileName, state.Save->FileName);
    EXPECT_EQ(back->Save->Stamp, state.Save->Stamp);
    EXPECT_EQ(back->Save->Image, state.Save->Image);
    EXPECT_EQ(back->Catalogue->Bytes, state.Catalogue->Bytes);
    EXPECT_EQ(back->Catalogue->Stamp, state.Catalogue->Stamp);
    EXPECT_TRUE(DecodeRecovery(EncodeRecovery({}))->IsEmpty());

    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(DecodeRecovery(std::string_view(bytes).substr(0, cut))) << "cut at " << cut;
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 1;
    EXPECT_FALSE(DecodeRecovery(flipped)) << "a changed byte";

    // With a checksum that holds, but written by no encoder: only the
    // encoder's own bytes are a recovery file.
    const auto checked = [](std::string body) {
        const std::uint64_t hash = HashBytes(body);
        for (int i = 0; i < 8; ++i)
            body += static_cast<char>((hash >> (8 * i)) & 0xFF);
        return body;
    };
    const std::string body = bytes.substr(0, bytes.size() - 8);
    ASSERT_TRUE(DecodeRecovery(checked(body))) << "the helper makes the encoder's checksum";
    // The save's stamp starts with whether it exists, right after its name.
    const std::size_t exists = body.find(state.Save->FileName) + state.Save->FileName.size();
    std::string two = body;
    two[exists] = 2;
    EXPECT_FALSE(DecodeRecovery(checked(two))) << "a stamp that exists twice";
    EXPECT_FALSE(DecodeRecovery(checked(body + std::string(8, '\0')))) << "more after the end";
    std::string parts = body;
    parts[std::string_view("GRIMVAULT2 ITEM BOX EDITOR RECOVERY 1\n").size()] = 4;
    EXPECT_FALSE(DecodeRecovery(checked(parts))) << "a part no run writes";
}

}  // namespace
}  // namespace kel::test
