// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The open save-data image and the item box inside it.
#pragma once

#include "platform/Filesystem.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

struct TItemSlot {
    std::uint8_t Kind = 0;  // 0: the slot is empty
    std::uint8_t Count = 0;
    std::uint8_t SubType1 = 0;
    std::uint8_t SubType2 = 0;

    bool IsEmpty() const { return Kind == 0; }
    bool operator==(const TItemSlot&) const = default;
};

class TItemBoxFile {
public:
    static constexpr std::size_t ImageSize = 0x800;
    static constexpr std::size_t ItemBoxOffset = 0x5C4;
    static constexpr int SlotCount = 64;

    // Reads the whole image, once, and returns the stamp of what was read. A
    // file that cannot be read or is not exactly ImageSize bytes long raises
    // Exception naming it; the image is unchanged.
    TFileStamp Load(const std::string& path, TFileSystem& files = RealFileSystem());
    // As Load, from what a read of path gave.
    void Load(const std::string& path, const TFileContent& content);
    // Replaces the file only by a complete image, with expected only while it
    // is the file that was read; written gets the stamp of what was written.
    // Raises Exception naming it.
    void Save(const std::string& path, TFileSystem& files = RealFileSystem(), const TFileStamp* expected = nullptr,
              TFileStamp* written = nullptr) const;

    TItemSlot Slot(int index) const;
    void ClearSlot(int index);
    void FillSlot(int index, int kind, int count, int subType1, int subType2);
    const std::array<std::uint8_t, ImageSize>& GetImage() const { return Image; }
    // The image as bytes, and back: false, changing nothing, for bytes that
    // are not ImageSize long.
    std::string_view GetBytes() const { return {reinterpret_cast<const char*>(Image.data()), Image.size()}; }
    bool SetBytes(std::string_view bytes);

private:
    std::uint8_t* SlotBytes(int index);
    const std::uint8_t* SlotBytes(int index) const;

    std::array<std::uint8_t, ImageSize> Image{};
};

}  // namespace kel
