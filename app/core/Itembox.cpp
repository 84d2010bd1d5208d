// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Itembox.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <stdexcept>

namespace kel {

namespace {

void CheckSlotIndex(int index)
{
    if (index < 0 || index >= TItemBoxFile::SlotCount)
        throw std::out_of_range("item slot index");
}

}  // namespace

TFileStamp TItemBoxFile::Load(const std::string& path, TFileSystem& files)
{
    TFileContent content;
    if (const TFileStatus read = files.Read(path, content); !read.IsOk())
        throw FileException(TFileOperation::Read, path, read);
    Load(path, content);
    return content.Stamp;
}

void TItemBoxFile::Load(const std::string& path, const TFileContent& content)
{
    if (!SetBytes(content.Bytes))
        throw Exception(SjisMessage(FileMessage("ファイル '", path,
                                                "' はセーブデータではありません。大きさが 2048 バイトではなく、" +
                                                    std::to_string(content.Bytes.size()) + " バイトです。")));
}

void TItemBoxFile::Save(const std::string& path, TFileSystem& files, const TFileStamp* expected,
                        TFileStamp* written) const
{
    ReplaceWhole(files, path, GetBytes(), expected, written);
}

bool TItemBoxFile::SetBytes(std::string_view bytes)
{
    if (bytes.size() != ImageSize)
        return false;
    std::copy_n(bytes.begin(), ImageSize, reinterpret_cast<char*>(Image.data()));
    return true;
}

std::uint8_t* TItemBoxFile::SlotBytes(int index)
{
    CheckSlotIndex(index);
    return Image.data() + ItemBoxOffset + 4 * static_cast<std::size_t>(index);
}

const std::uint8_t* TItemBoxFile::SlotBytes(int index) const
{
    CheckSlotIndex(index);
    return Image.data() + ItemBoxOffset + 4 * static_cast<std::size_t>(index);
}

TItemSlot TItemBoxFile::Slot(int index) const
{
    const std::uint8_t* bytes = SlotBytes(index);
    return TItemSlot{bytes[0], bytes[1], bytes[2], bytes[3]};
}

void TItemBoxFile::ClearSlot(int index)
{
    FillSlot(index, 0, 0, 0, 0);
}

void TItemBoxFile::FillSlot(int index, int kind, int count, int subType1, int subType2)
{
    std::uint8_t* bytes = SlotBytes(index);
    bytes[0] = static_cast<std::uint8_t>(kind & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[2] = static_cast<std::uint8_t>(subType1 & 0xFF);
    bytes[3] = static_cast<std::uint8_t>(subType2 & 0xFF);
}

}  // namespace kel
