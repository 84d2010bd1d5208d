// How the editor stores an item in the catalogue, and the names of its
// files: one home for the convention, used by the editor, its dialogs, the
// demo folder, the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kel {

class TKELConfigElement;

// The catalogue beside the saves, and the ending that makes a file a save.
inline constexpr const char* FactoryFileName = "Factory.cfg";
inline constexpr const char* TargetExtension = ".GRIMVAULT2";

// The three codes that identify an item, as the catalogue holds them.
struct TItemCodes {
    std::int32_t Kind = 0;
    std::int32_t SubType1 = 0;
    std::int32_t SubType2 = 0;

    friend bool operator==(const TItemCodes&, const TItemCodes&) = default;
};

// Reads Kind, SubType1 and SubType2 in that order; raises the integer-read
// error of the first that is missing or not an integer.
TItemCodes ReadItemCodes(const TKELConfigElement& item);
// Writes Kind, SubType1 and SubType2 in that order.
void WriteItemCodes(TKELConfigElement& item, const TItemCodes& codes);
// The first item of root, in list order and passing over skip, whose codes
// match; null when none does. Each item's codes are read as the walk reaches
// it, so an item that cannot be read raises where the walk meets it.
const TKELConfigElement* FindCatalogueItem(const TKELConfigElement& root,
                                           const std::function<bool(const TItemCodes&)>& match,
                                           const TKELConfigElement* skip = nullptr);
// Appends a catalogue item to root; raises the duplicate-caption error.
TKELConfigElement* AddCatalogueItem(TKELConfigElement& root, const std::string& caption, const TItemCodes& codes);

// A save's file name from its base name, and the base name shown for a file:
// the name without the text from its last dot on.
std::string TargetFileName(const std::string& baseName);
std::string TargetBaseName(const std::string& fileName);

// What makes a typed base name unfit to name a save in the working folder.
enum class TSaveNameFault {
    None,
    Empty,
    Blank,      // blanks only: a name nobody can tell apart in the list
    Slash,      // a path into another folder, not a name
    Nul,        // ends the name the system sees
    Dot,        // starts with '.': "." and ".." are folders, the rest hidden files the list leaves out
};
// For a base name as UTF-8 bytes.
TSaveNameFault SaveNameFault(const std::string& baseName);

}  // namespace kel
