// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the target list shows for a folder's saves, so that no two entries
// ever show alike, whatever names the folder holds: each base name as a
// person reads it, and where two would show alike, what tells them apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel {

// How a caption (UTF-8) shows: without what shows nothing (control
// characters, zero-width and direction marks, variation selectors, blanks
// at either end), and with a kana and its combining voiced mark as the one
// kana they show. Two captions with one form show alike.
std::string ShownForm(std::string_view caption);

// For base names (bytes): each decoded as UTF-8, or as Shift-JIS when it is
// not UTF-8. Where captions show alike, a Shift-JIS name beside its UTF-8
// twin says "  (Shift-JIS)"; names that still show alike get their bytes
// added ("  [E3 81 82]"), which no other name's caption can meet. Every
// caption starts with its name as decoded.
std::vector<std::string> SaveCaptions(const std::vector<std::string>& baseNames);

}  // namespace kel
