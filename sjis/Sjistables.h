// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's tables, as the build draws them from the C library's CP932
// converter (Sjistables_gen.cpp) and the converter reads them.
#pragma once

#include <array>
#include <cstdint>

namespace kel {

inline constexpr std::uint16_t SjisNoForm = 0xFFFF;  // FF starts no Shift-JIS character

// Lead bytes 81-9F and E0-FC, numbered 0..59.
inline int SjisLeadIndex(unsigned char b)
{
    return b <= 0x9F ? b - 0x81 : b - 0xE0 + 0x1F;
}

struct TSjisTables {
    // The character of a single byte that is no lead byte; 0 for none.
    std::array<char32_t, 256> Single;
    // The character of lead and trail (trail 40-FC); 0 for none.
    std::array<char16_t, 60 * 0xBD> Double;
    // The bytes of each BMP character: one byte, or lead * 256 + trail;
    // SjisNoForm for none.
    std::array<std::uint16_t, 0x10000> Encode;
};

}  // namespace kel
