// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"
#include "platform/Filestamp.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <tuple>

namespace kel {

namespace {

using TClock = std::chrono::system_clock;

// An earlier release's "YYYYMMDD-HHMMSS-mmm", local time: sorts as the times do.
constexpr std::size_t StampLength = 19;

std::string LocalStamp(std::chrono::sys_time<std::chrono::milliseconds> when)
{
    const auto seconds = static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(when).time_since_epoch().count());
    const auto millis = when.time_since_epoch().count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // Four digits of year whatever the zone makes of the last day a name holds.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", std::min(local.tm_year + 1900, 9999), local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

bool IsStampOf(const std::string& entry, const std::string& stem)
{
    if (entry.size() != stem.size() + 1 + StampLength || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '.')
        return false;
    const std::string_view stamp = std::string_view(entry).substr(stem.size() + 1);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const bool dash = i == 8 || i == 15;
        if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9'))
            return false;
    }
    return true;
}

// Eight hex digits of a hash of bytes: tells apart names cut or made alike.
std::string ShortHash(std::string_view bytes)
{
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08llx", static_cast<unsigned long long>(HashBytes(bytes) & 0xffffffffULL));
    return hash;
}

// A version found: an earlier release's (Number 0, ordered by Stamp) or a
// numbered one.
struct TVersion {
    std::string Path;
    std::string Stamp;  // local, as TKeptFile says it
    bool Numbered = false;
    std::uint64_t Number = 0;

    // Earlier releases' first, by their times; then by number, and for one
    // number twice (two editors at once) by the rest of the name.
    friend bool operator<(const TVersion& a, const TVersion& b)
    {
        return std::tie(a.Numbered, a.Number, a.Stamp, a.Path) < std::tie(b.Numbered, b.Number, b.Stamp, b.Path);
    }
};

// Whether fileName can name a folder of its own: a file's name, no path.
bool IsPlainName(const std::string& fileName)
{
    return !fileName.empty() && fileName != "." && fileName != ".." && fileName.find('/') == std::string::npos;
}

// The folder of fileName's numbered versions in place: named as the file is.
std::string FileFolder(const std::string& place, const std::string& fileName)
{
    if (!IsPlainName(fileName))
        throw std::invalid_argument("a kept file's name has no folder in it");
    return place + "/" + fileName;
}

// A folder of versions that is there but could not be listed.
struct TListFailure {
    TFileStatus Status;
    std::string Folder;
};

// fileName's versions in place, oldest first. A folder that cannot be
// listed gives none; the first one that is there goes to failure when asked for.
std::vector<TVersion> ListVersions(TFileSystem& files, const std::string& place, const std::string& fileName,
                                   TListFailure* failure = nullptr)
{
    std::vector<TVersion> versions;
    const auto list = [&](const std::string& folder, std::vector<std::string>& names) {
        const TFileStatus listed =
            files.List(folder, "*", [&](const TFolderEntry& entry) { names.push_back(entry.Name); });
        if (listed.IsOk())
            return true;
        if (failure != nullptr && failure->Status.IsOk() && listed.GetError() != TFileError::NotFound)
            *failure = {listed, folder};
        return false;
    };
    std::vector<std::string> names;
    if (list(place, names)) {
        const std::string stem = VersionStem(fileName, files.LongestName(place));
        for (const std::string& name : names)
            if (IsStampOf(name, stem))
                versions.push_back({place + "/" + name, name.substr(stem.size() + 1)});
    }
    const std::string folder = place + "/" + fileName;
    names.clear();
    if (IsPlainName(fileName) && list(folder, names))
        for (const std::string& name : names)
            if (const std::optional<TVersionName> read = ReadVersionName(name))
                versions.push_back({folder + "/" + name, LocalStamp(read->When), true, read->Number});
    std::sort(versions.begin(), versions.end());
    return versions;
}

}  // namespace

void MakeFolders(TFileSystem& files, const std::string& path)
{
    const TFileStatus made = files.MakeFolders(path);
    if (!made.IsOk())
        throw Exception(
            SjisMessage(FileMessage("バックアップのフォルダ '", made.GetPath(), "' を作れませんでした。", made.GetReason())));
}

std::string WorkingFolderPlace(TFileSystem& files)
{
    std::string place;
    const TFileStatus found = files.FullPath(".", place);
    if (!found.IsOk())
        throw Exception(SjisMessage(FileMessage("作業フォルダ '", ".", "' の場所が分かりません。", found.GetReason())));
    const std::string name = BaseOfPath(place).substr(0, 100);
    return (name.empty() ? std::string("root") : name) + "-" + ShortHash(place);
}

std::string VersionName(const TVersionName& version)
{
    using namespace std::chrono;
    const auto day = floor<days>(version.When);
    const year_month_day date{day};
    const hh_mm_ss time{version.When - day};
    char name[64];
    std::snprintf(name, sizeof name, "%08llu-%04d%02u%02u-%02d%02d%02d-%03dZ",
                  static_cast<unsigned long long>(version.Number), static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return name;
}

std::optional<TVersionName> ReadVersionName(std::string_view name)
{
    using namespace std::chrono;
    // The number: eight digits or more, as many as a 64-bit number takes.
    std::size_t digits = 0;
    std::uint64_t number = 0;
    while (digits < name.size() && digits < 20 && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    if (digits < 8 || digits > 19)
        return std::nullopt;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
    // The rest: "-YYYYMMDD-HHMMSS-mmmZ", each field in range.
    const std::string_view rest = name.substr(digits);
    const auto field = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (i >= rest.size() || rest[i] < '0' || rest[i] > '9')
                return -1;
            value = value * 10 + (rest[i] - '0');
        }
        return value;
    };
    if (rest.size() != 21 || rest[0] != '-' || rest[9] != '-' || rest[16] != '-' || rest[20] != 'Z')
        return std::nullopt;
    const int y = field(1, 4), mo = field(5, 2), d = field(7, 2), h = field(10, 2), mi = field(12, 2),
              s = field(14, 2), ms = field(17, 3);
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1970 || ms < 0 || !date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const TVersionName read{number, sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}};
    // Only the one spelling we write: eight digits at least, no more leading zeros.
    if (VersionName(read) != name)
        return std::nullopt;
    return read;
}

std::string VersionStem(const std::string& fileName, std::size_t longest)
{
    constexpr std::size_t HashLength = 1 + 8;  // "~" and eight hex digits
    const std::size_t limit = longest > 0 ? longest : 255;
    if (fileName.size() + 1 + StampLength <= limit)
        return fileName;
    std::size_t keep = limit > 1 + StampLength + HashLength ? limit - 1 - StampLength - HashLength : 0;
    // Not inside a UTF-8 character: the name stays readable where it was.
    while (keep > 0 && keep < fileName.size() && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80)
        --keep;
    return fileName.substr(0, keep) + "~" + ShortHash(fileName);
}

std::string TBackupStore::NextVersion(const std::string& place, const std::string& fileName) const
{
    const std::string folder = FileFolder(place, fileName);
    MakeFolders(*Files, folder);
    std::uint64_t newest = 0;
    for (const TVersion& version : ListVersions(*Files, place, fileName))
        newest = std::max(newest, version.Number);
    // One number taken meanwhile (another editor's SAVE): the next one.
    TVersionName next{newest + 1, std::chrono::floor<std::chrono::milliseconds>(TClock::now())};
    std::string backup = folder + "/" + VersionName(next);
    while (Files->Exists(backup).IsOk()) {
        ++next.Number;
        backup = folder + "/" + VersionName(next);
    }
    return backup;
}

void TBackupStore::Prune(const std::string& place, const std::string& fileName, const std::string& backup) const
{
    // The backup is made; a removal that fails only keeps one too many.
    std::vector<TVersion> all = ListVersions(*Files, place, fileName);
    std::erase_if(all, [&](const TVersion& version) { return version.Path == backup; });
    for (std::size_t i = 0; i + KeptPerFile < all.size() + 1; ++i)
        Files->Remove(all[i].Path);
    // Never a path to a file that is not there.
    const TFileStatus there = Files->Exists(backup);
    if (!there.IsOk())
        throw Exception(TErrorKind::WriteError,
                        SjisMessage(FileMessage("バックアップ '", backup,
                                                "' は、書いた直後にほかのプログラムが消したため、残せませんでした。",
                                                there.GetReason())),
                        backup);
}

std::string TBackupStore::Keep(const std::string& fileName, std::string_view bytes) const
{
    const std::string place = PlaceFolder();
    const std::vector<TVersion> versions = ListVersions(*Files, place, fileName);
    // A retried write keeps the same version once, not ten times over the
    // older ones; an unreadable backup is no reason not to make a new one.
    if (!versions.empty()) {
        TFileContent kept;
        if (Files->Read(versions.back().Path, kept).IsOk() && kept.Bytes == bytes)
            return versions.back().Path;
    }
    const std::string backup = NextVersion(place, fileName);
    if (const TFileStatus written = Files->Replace(backup, bytes); !written.IsOk())
        throw FileException(TFileOperation::Write, backup, written);
    Prune(place, fileName, backup);
    return backup;
}

std::string TBackupStore::KeepByMoving(const std::string& fileName, const std::string& path) const
{
    const std::string place = PlaceFolder();
    const std::string backup = NextVersion(place, fileName);
    if (const TFileStatus moved = Files->Move(path, backup); !moved.IsOk())
        throw FileException(TFileOperation::Write, backup, moved);
    Prune(place, fileName, backup);
    return backup;
}

std::vector<TKeptFile> TBackupStore::Kept(const std::string& fileName) const
{
    const std::string place = PlaceFolder();
    TListFailure failure;
    const std::vector<TVersion> versions = ListVersions(*Files, place, fileName, &failure);
    if (!failure.Status.IsOk())
        throw Exception(SjisMessage(
            FileMessage("バックアップのフォルダ '", failure.Folder, "' を読めませんでした。", failure.Status.GetReason())));
    std::vector<TKeptFile> kept;
    for (auto version = versions.rbegin(); version != versions.rend(); ++version)
        kept.push_back({version->Path, version->Stamp});
    return kept;
}

}  // namespace kel
