// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filecommon.h"

#include <cstring>
#include <random>

namespace kel {

TFileStatus NotRegularStatus()
{
    return TFileStatus(TFileError::NotRegular, TUtf8Text("通常のファイルではありません"));
}

TFileStatus ChangedStatus()
{
    return TFileStatus(TFileError::Changed, TUtf8Text("読み込んだ後で、ほかのプログラムが書き換えました"));
}

std::string SideName(const std::string& path, const char* tag, std::size_t longest)
{
    static std::minstd_rand random(std::random_device{}());
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t RandomLength = 6;
    const std::string base = BaseOfPath(path);
    std::string shown = base;
    // All of the name but NAME itself: two dots, a dash, the tag and the random part. A
    // three-letter tag makes 12, so with a longest of 255 NAME may take 243 bytes.
    const std::size_t fixed = std::strlen("..-") + std::strlen(tag) + RandomLength;
    if (shown.size() + fixed > longest) {
        std::size_t cut = longest > fixed ? longest - fixed : 0;
        // A byte of the form 10xxxxxx continues a character, so a cut there moves back to where
        // that character starts: with two characters of three bytes, a cut at 4 becomes 3.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown.resize(cut);
    }
    std::string name = path.substr(0, path.size() - base.size());
    name.append(".").append(shown).append(".").append(tag).append("-");
    for (std::size_t i = 0; i < RandomLength; ++i)
        name += digits[random() % 36];
    return name;
}

TFileStatus MakeEachFolder(const std::string& path, const std::function<TFileStatus(const std::string&)>& make)
{
    // The search starts at 1 so that a leading slash makes no empty part: "/a/b" tries "/a", then
    // "/a/b". The last part, without a slash after it, is the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        const TFileStatus made = make(part);
        if (!made.IsOk() && made.GetError() != TFileError::AlreadyExists)
            return TFileStatus(made.GetError(), made.GetReason(), part);
        if (slash == std::string::npos)
            return {};
    }
}

}  // namespace kel
