// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The names in the data folder: a listing of kept versions, version names,
// the stems of earlier releases, and the captions of saves.
#include "Editor_fuzz_bodies.h"

#include "app/core/Boxeditor.h"
#include "app/core/Savecaptions.h"
#include "safekeeping/Backups.h"

#include "sjis/Sjiscodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kel::fuzz {

namespace {

// Prints what broke and the name it broke on, then aborts, which libFuzzer reports as a crash
// together with the input that led to it.
[[noreturn]] void Fail(const char* what, const std::string& about = {})
{
    std::fprintf(stderr, "%s: %s\n", what, about.c_str());
    std::abort();
}

// A folder's names: each once.
std::vector<std::string> Once(std::vector<std::string> names)
{
    // The set also sorts the names by their bytes, so the same names in another order give the
    // same listing.
    const std::set<std::string> distinct(names.begin(), names.end());
    return {distinct.begin(), distinct.end()};
}

// bytes cut at each separator, at most limit pieces.
std::vector<std::string> Pieces(std::string_view bytes, char separator, std::size_t limit)
{
    std::vector<std::string> pieces;
    // Empty pieces are kept: "a\n\nb" gives "a", "" and "b", and empty input gives one empty
    // piece. Once limit pieces are cut, the rest of the bytes is dropped.
    for (std::size_t start = 0; pieces.size() < limit;) {
        const std::size_t end = bytes.find(separator, start);
        pieces.emplace_back(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

// Lists given names for the working folder's place and for the
// catalogue's own folder in it; the folders themselves are not there.
class TListed : public TFileSystemWrapper {
public:
    TListed() : TFileSystemWrapper(RealFileSystem()) {}

    std::string Place;
    std::vector<std::string> InPlace;
    std::vector<std::string> InOwn;

    TFileStatus List(const std::string& folder, std::string_view pattern,
                     const std::function<void(const TFolderEntry&)>& found) override
    {
        // The pattern is not applied to these two folders, so the store meets names it did not ask
        // for and has to leave out by itself what is no version. Any other folder goes to the
        // wrapped file system.
        const std::vector<std::string>* names = folder == Place                  ? &InPlace
                                                : folder == Place + "/Factory.cfg" ? &InOwn
                                                                                   : nullptr;
        if (names == nullptr)
            return TFileSystemWrapper::List(folder, pattern, found);
        for (const std::string& name : *names)
            found(TFolderEntry{name, 0, 0, 0});
        return {};
    }
};

}  // namespace

void RunKeptListingInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // "a\nb", a zero byte and "c" put a and b in the place and c in the file's own folder. Without
    // a zero byte the whole input is the place's listing, as substr takes npos for the rest.
    const std::size_t zero = bytes.find('\0');
    TListed layer;
    layer.InPlace = Once(Pieces(bytes.substr(0, zero), '\n', 64));
    if (zero != std::string_view::npos)
        layer.InOwn = Once(Pieces(bytes.substr(zero + 1), '\n', 64));
    const std::string folder = (std::filesystem::temp_directory_path() / "kel-fuzz-nothing-here").string();
    TBackupStore store(layer);
    store.SetFolder(folder + "/backups");
    // Only the store tells where it keeps versions, so this has to wait for SetFolder and come
    // before Kept: List compares folders with Place letter by letter.
    layer.Place = store.KeptFolder();

    const std::vector<TKeptFile> kept = store.Kept("Factory.cfg");
    std::set<std::string> paths;
    // The numbered version seen last, and whether one lying directly in the place was seen.
    // Together they hold the order: numbered versions first, their numbers never rising, then
    // those of earlier releases.
    std::optional<TVersionName> newer;
    bool earlierRelease = false;
    for (const TKeptFile& version : kept) {
        if (!paths.insert(version.Path).second)
            Fail("a version listed twice", version.Path);
        if (version.Stamp.size() != 19)
            Fail("a stamp that is none", version.Stamp);
        const std::string own = layer.Place + "/Factory.cfg/";
        // The own folder lies inside the place, so its paths start with both prefixes. It must be
        // tested first, or each numbered version would count as one of an earlier release.
        if (version.Path.rfind(own, 0) == 0) {
            const std::optional<TVersionName> name = ReadVersionName(version.Path.substr(own.size()));
            // Numbers 7, 7, 3 pass; 3 followed by 7 fails, and so does a numbered version after
            // one of an earlier release.
            if (!name || earlierRelease || (newer && newer->Number < name->Number))
                Fail("a numbered version out of order", version.Path);
            newer = name;
        } else if (version.Path.rfind(layer.Place + "/", 0) == 0) {
            earlierRelease = true;
        } else {
            Fail("a version from elsewhere", version.Path);
        }
    }
    // Through the editor: none of them is there, and each says so.
    TItemBoxEditor editor(layer);
    // The same backup folder and file name as the store above, through the same layer, so both
    // must find the same versions.
    editor.SetBackupFolder(folder + "/backups");
    editor.LoadCatalogue(folder + "/Factory.cfg");
    const std::vector<TKeptVersion> versions = editor.ListCatalogueVersions();
    if (versions.size() != kept.size())
        Fail("the editor lists otherwise than the store");
    for (const TKeptVersion& version : versions)
        if (version.Refusal != TVersionRefusal::Missing || version.CanComeBack() || !version.Then.empty())
            Fail("a version that is not there offered", version.Path);
}

void RunNamesInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = Pieces(bytes, '\0', 16);
    for (const std::string& name : names) {
        // A name that does not read as a version is fine. One that does must be written back byte
        // for byte, so that no version has two spellings.
        if (const std::optional<TVersionName> read = ReadVersionName(name))
            if (VersionName(*read) != name)
                Fail("a version name read otherwise than written", name);
        const std::string stem = VersionStem(name, 255);
        // The stem must leave 20 of the 255 bytes free. A name of up to 235 bytes comes back as it
        // is; one of 236 must be cut to 235 or less, with a '~' before its last eight bytes.
        if (name.size() + 20 <= 255 ? stem != name : stem.size() + 20 > 255 || stem[stem.size() - 9] != '~')
            Fail("an earlier release's stem that does not fit", name);
    }
    // A version named from the bytes reads back as it was named.
    if (size >= 16) {
        std::uint64_t number = 0;
        std::uint64_t millis = 0;
        // Bytes 0 to 7 make the number and 8 to 15 the time, highest byte first: seven zero bytes
        // and a 5 give 5.
        for (int i = 0; i < 8; ++i) {
            number = number << 8 | data[i];
            millis = millis << 8 | data[8 + i];
        }
        // From 1970 to 9999, and numbers of the nineteen digits a name holds.
        const TVersionName named{number % 10000000000000000000ULL,
                                 std::chrono::sys_time<std::chrono::milliseconds>{} +
                                     std::chrono::milliseconds(millis % 253402300800000ULL)};
        const std::optional<TVersionName> read = ReadVersionName(VersionName(named));
        if (!read || read->Number != named.Number || read->When != named.When)
            Fail("a version's name does not read back", VersionName(named));
    }
    // A folder of these names: no two save captions show alike.
    const std::vector<std::string> shown = Once(names);
    const std::vector<std::string> captions = SaveCaptions(shown);
    std::set<std::string> forms;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The shown forms are compared, not the captions themselves, since captions with different
        // bytes may still look the same to the user.
        if (!forms.insert(ShownForm(captions[i])).second)
            Fail("two save captions show alike", captions[i]);
        if (captions[i].rfind(FileNameToUtf8(shown[i]), 0) != 0)
            Fail("a caption that does not start with its name", captions[i]);
    }
}

}  // namespace kel::fuzz
