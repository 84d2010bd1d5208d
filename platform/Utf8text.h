// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Text the platform gives in UTF-8: the system's reasons and the platform's
// own words. A type of its own, so that the layer that splices it into text
// of another encoding (the store's Shift-JIS messages) converts it once and
// never guesses what it holds.
#pragma once

#include <string>
#include <utility>

namespace kel {

class TUtf8Text {
public:
    TUtf8Text() = default;
    explicit TUtf8Text(std::string utf8) : Bytes(std::move(utf8)) {}

    const std::string& GetBytes() const { return Bytes; }
    bool IsEmpty() const { return Bytes.empty(); }

    TUtf8Text& operator+=(const TUtf8Text& more)
    {
        Bytes += more.Bytes;
        return *this;
    }
    friend TUtf8Text operator+(TUtf8Text text, const TUtf8Text& more) { return text += more; }
    friend bool operator==(const TUtf8Text&, const TUtf8Text&) = default;

private:
    std::string Bytes;
};

}  // namespace kel
