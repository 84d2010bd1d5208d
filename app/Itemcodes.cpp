/*
 * Converts between a catalogue element and its three codes, searches and extends the list of such
 * elements, and builds and checks the names of save files. The search reads each element through
 * ReadItemCodes and adding writes through WriteItemCodes, so the key names are spelled in these
 * two functions alone.
 */
#include "Itemcodes.h"

#include "config/Kelcfg_tree.h"

#include <string_view>

namespace kel {

TItemCodes ReadItemCodes(const TKELConfigElement& item)
{
    TItemCodes codes;
    codes.Kind = item.ReadInteger("Kind");
    codes.SubType1 = item.ReadInteger("SubType1");
    codes.SubType2 = item.ReadInteger("SubType2");
    return codes;
}

void WriteItemCodes(TKELConfigElement& item, const TItemCodes& codes)
{
    item.WriteInteger("Kind", codes.Kind);
    item.WriteInteger("SubType1", codes.SubType1);
    item.WriteInteger("SubType2", codes.SubType2);
}

const TKELConfigElement* FindCatalogueItem(const TKELConfigElement& root,
                                           const std::function<bool(const TItemCodes&)>& match,
                                           const TKELConfigElement* skip)
{
    for (std::int32_t i = 0; i < root.GetElementCount(); ++i) {
        const TKELConfigElement* item = root.GetElements(i);
        // The test for skip comes first, so the skipped item's codes are not even read.
        if (item != skip && match(ReadItemCodes(*item)))
            return item;
    }
    return nullptr;
}

TKELConfigElement* AddCatalogueItem(TKELConfigElement& root, const std::string& caption, const TItemCodes& codes)
{
    TKELConfigElement* item = root.AddElement(caption);
    WriteItemCodes(*item, codes);
    return item;
}

std::string TargetFileName(const std::string& baseName)
{
    return baseName + TargetExtension;
}

std::string TargetBaseName(const std::string& fileName)
{
    // Only the last ending goes: "a.b.cfg" gives "a.b", and ".cfg" gives an empty string.
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

TSaveNameFault SaveNameFault(const std::string& baseName)
{
    // Tested first, because an empty name would otherwise pass through the loop below and come out
    // as Blank.
    if (baseName.empty())
        return TSaveNameFault::Empty;
    if (baseName.find('/') != std::string::npos)
        return TSaveNameFault::Slash;
    if (baseName.find('\0') != std::string::npos)
        return TSaveNameFault::Nul;
    if (baseName[0] == '.')
        return TSaveNameFault::Dot;
    // ASCII blanks and the ideographic space a Japanese input method types.
    std::string_view rest = baseName;
    // Eats leading blanks byte by byte, the ideographic space as its three UTF-8 bytes. The first
    // other byte ends the walk with None, so " a" is accepted and only a name used up entirely is
    // Blank.
    while (!rest.empty()) {
        if (rest[0] == ' ' || rest[0] == '\t')
            rest.remove_prefix(1);
        else if (rest.starts_with("\xE3\x80\x80"))
            rest.remove_prefix(3);
        else
            return TSaveNameFault::None;
    }
    return TSaveNameFault::Blank;
}

}  // namespace kel
