#include "Itembox.h"

#include "config/Filelayer.h"
#include "config/Filemsg.h"
#include "config/Kelcfg.h"
#include "config/Safefile.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace kel {

namespace {

void CheckSlotIndex(int index)
{
    if (index < 0 || index >= TItemBoxFile::SlotCount)
        throw std::out_of_range("item slot index");
}

constexpr const char* NoItemCaption = "- no item -";

const std::string& UndefinedCaption()
{
    static const std::string Undefined = Sjis("- 未定義のアイテム -");
    return Undefined;
}

// A slot's line: "no item" for an empty slot, else the caption of the item
// that names it (null: none does) and the count.
std::string LineOf(const TItemSlot& slot, const std::string* caption)
{
    if (slot.IsEmpty())
        return NoItemCaption;
    return (caption != nullptr ? *caption : UndefinedCaption()) + " [" + IntToStr(slot.Count) + "]";
}

std::uint32_t CodesKey(std::uint32_t kind, std::uint32_t subType1, std::uint32_t subType2)
{
    return kind << 16 | subType1 << 8 | subType2;
}

// Codes a slot's bytes can hold.
bool FitsSlot(const TItemCodes& codes)
{
    const auto byte = [](std::int32_t code) { return code >= 0 && code <= 0xFF; };
    return byte(codes.Kind) && byte(codes.SubType1) && byte(codes.SubType2);
}

}  // namespace

bool SlotHoldsItem(const TItemSlot& slot, const TItemCodes& codes)
{
    return codes == TItemCodes{slot.Kind, slot.SubType1, slot.SubType2};
}

void TItemBoxFile::Load(const std::string& path)
{
    TReadFile file(path);
    // One byte more than an image, to see a file that is too long.
    std::array<std::uint8_t, ImageSize + 1> buffer{};
    std::size_t read = 0;
    while (read < buffer.size()) {
        const std::size_t got = file.Read(reinterpret_cast<char*>(buffer.data()) + read, buffer.size() - read);
        if (got == 0)
            break;
        read += got;
    }
    if (read != ImageSize) {
        // A longer file was read only in part; its size is the one it had when opened.
        const auto size = read > ImageSize ? std::max<std::int64_t>(file.GetSize(), read) : read;
        throw Exception(FileMessage("ファイル '", path,
                                    "' はセーブデータではありません。大きさが 2048 バイトではなく、" +
                                        IntToStr(size) + " バイトです。"));
    }
    std::copy_n(buffer.begin(), ImageSize, Image.begin());
}

void TItemBoxFile::Save(const std::string& path) const
{
    WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(Image.data()), Image.size()));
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

std::string TItemBoxFile::SlotCaption(int index, const TKELConfigElement& root, const TKELConfigElement* skip) const
{
    const TItemSlot slot = Slot(index);
    if (slot.IsEmpty())
        return NoItemCaption;
    const TKELConfigElement* item =
        FindCatalogueItem(root, [&](const TItemCodes& codes) { return SlotHoldsItem(slot, codes); }, skip);
    return item != nullptr ? item->GetCaption() : UndefinedCaption();
}

std::string TItemBoxFile::SlotLine(int index, const TKELConfigElement& root, const TKELConfigElement* skip) const
{
    const TItemSlot slot = Slot(index);
    if (slot.IsEmpty())
        return LineOf(slot, nullptr);
    const std::string caption = SlotCaption(index, root, skip);
    return LineOf(slot, &caption);
}

std::vector<std::string> TItemBoxFile::SlotLines(const TKELConfigElement& root, const TKELConfigElement* skip) const
{
    // One walk of the catalogue for all slots, with the result of a walk per
    // slot: each slot takes the first item that names it, and an item that
    // cannot be read raises when some slot is still looking on reaching it,
    // as that slot's own walk would have.
    std::array<const std::string*, SlotCount> captions{};
    std::unordered_map<std::uint32_t, std::uint64_t> waiting;  // codes -> slots
    int unnamed = 0;
    for (int i = 0; i < SlotCount; ++i) {
        const TItemSlot slot = Slot(i);
        if (!slot.IsEmpty()) {
            waiting[CodesKey(slot.Kind, slot.SubType1, slot.SubType2)] |= std::uint64_t{1} << i;
            ++unnamed;
        }
    }
    for (std::int32_t i = 0; unnamed > 0 && i < root.GetElementCount(); ++i) {
        const TKELConfigElement* item = root.GetElements(i);
        if (item == skip)
            continue;
        const TItemCodes codes = ReadItemCodes(*item);
        if (!FitsSlot(codes))
            continue;
        const auto found = waiting.find(CodesKey(codes.Kind, codes.SubType1, codes.SubType2));
        if (found == waiting.end())
            continue;
        for (int slot = 0; slot < SlotCount; ++slot)
            if (found->second & (std::uint64_t{1} << slot)) {
                captions[static_cast<std::size_t>(slot)] = &item->GetCaption();
                --unnamed;
            }
        waiting.erase(found);
    }

    std::vector<std::string> lines;
    lines.reserve(SlotCount);
    for (int i = 0; i < SlotCount; ++i)
        lines.push_back(LineOf(Slot(i), captions[static_cast<std::size_t>(i)]));
    return lines;
}

}  // namespace kel
