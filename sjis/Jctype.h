// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Shift-JIS (code page 932) byte classes, as fixed tables independent of the
// process locale.
#pragma once

#include <array>

namespace kel {

using TByteClassTable = std::array<bool, 256>;

namespace detail {
constexpr TByteClassTable MakeTable(bool (*inClass)(unsigned))
{
    TByteClassTable table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = inClass(b);
    return table;
}
}  // namespace detail

inline constexpr TByteClassTable LeadByteTable = detail::MakeTable(
    [](unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); });
inline constexpr TByteClassTable TrailByteTable = detail::MakeTable(
    [](unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); });

inline bool IsLeadByte(unsigned char b) { return LeadByteTable[b]; }
inline bool IsTrailByte(unsigned char b) { return TrailByteTable[b]; }

}  // namespace kel
