// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A working folder with saves and a catalogue, shared by the editor core's
// tests and the window tests.
#pragma once

#include "../TempDir.h"
#include "../config/Treeutil.h"

#include "app/core/Catalogue.h"
#include "app/core/Savenames.h"
#include "config/Sysutils.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kel::test {

// ア as the bytes of a file's name: Shift-JIS where a name is any bytes,
// UTF-8 on Windows, whose names are Unicode.
#ifdef _WIN32
inline constexpr const char* JapaneseNameUnit = "ア";
#else
inline constexpr const char* JapaneseNameUnit = "\x83\x41";
#endif

struct TSlotBytes {
    int slot, kind, count, subType1, subType2;
};

struct TCatalogueItem {
    std::string caption;  // UTF-8, stored as Shift-JIS
    TItemCodes codes;
};

// A temporary folder that is the working folder while it lives.
class TWorkingFolder : public TempDir {
public:
    TWorkingFolder() : Previous(std::filesystem::current_path()) { std::filesystem::current_path(GetRoot()); }
    ~TWorkingFolder() { std::filesystem::current_path(Previous); }

    // A save whose uninterpreted bytes all hold fill and whose slots are
    // empty but for the given ones.
    void WriteTarget(const std::string& baseName, const std::vector<TSlotBytes>& filled, char fill = '\x5A') const
    {
        std::string image(2048, fill);
        for (int i = 0; i < 64; ++i)
            image.replace(0x5C4 + 4 * i, 4, std::string(4, '\0'));
        for (const auto& s : filled) {
            const char bytes[4] = {char(s.kind), char(s.count), char(s.subType1), char(s.subType2)};
            image.replace(0x5C4 + 4 * s.slot, 4, std::string(bytes, 4));
        }
        WriteFileBytes(Path(TargetFileName(baseName)), image);
    }

    void WriteFactory(const std::vector<TCatalogueItem>& items) const
    {
        std::string text = "[TOP] {\r\n";
        for (const auto& item : items)
            text += "  [" + Sjis(item.caption) + "] {\r\n    <Kind> \"" + std::to_string(item.codes.Kind) +
                    "\"\r\n    <SubType1> \"" + std::to_string(item.codes.SubType1) + "\"\r\n    <SubType2> \"" +
                    std::to_string(item.codes.SubType2) + "\"\r\n  }\r\n";
        WriteFileBytes(Path(FactoryFileName), text + "}\r\n");
    }

    std::string SlotBytes(const std::string& baseName, int slot) const
    {
        return ReadFileBytes(Path(TargetFileName(baseName))).substr(0x5C4 + 4 * slot, 4);
    }

private:
    std::filesystem::path Previous;
};

}  // namespace kel::test
