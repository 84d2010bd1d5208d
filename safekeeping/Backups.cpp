// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"

#include "Filestamp.h"

#include "config/Filelayer.h"
#include "config/Filemsg.h"
#include "config/Safefile.h"
#include "config/Sysutils.h"
#include "platform/Posixnames.h"

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kel {

namespace {

// "YYYYMMDD-HHMMSS-mmm" in local time: sorts as the times do.
constexpr std::size_t StampLength = 19;

std::string TimeStamp(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900, local.tm_mon + 1,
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

}  // namespace

void MakeFolders(TFileLayer& layer, const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (layer.Mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw Exception(FileMessage("バックアップのフォルダ '", part, "' を作れませんでした。", SystemReason(errno)));
        if (slash == std::string::npos)
            return;
    }
}

std::string WorkingFolderPlace(TFileLayer& layer)
{
    std::string place;
    if (layer.RealPath(".", place) != 0)
        throw Exception(FileMessage("作業フォルダ '", ".", "' の場所が分かりません。", SystemReason(errno)));
    const std::string name = BaseOfPath(place).substr(0, 100);
    return (name.empty() ? std::string("root") : name) + "-" + ShortHash(place);
}

std::string VersionStem(const std::string& fileName, long nameMax)
{
    constexpr std::size_t HashLength = 1 + 8;  // "~" and eight hex digits
    const auto limit = static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX);
    if (fileName.size() + 1 + StampLength <= limit)
        return fileName;
    std::size_t keep = limit > 1 + StampLength + HashLength ? limit - 1 - StampLength - HashLength : 0;
    // Not inside a UTF-8 character: the name stays readable where it was.
    while (keep > 0 && keep < fileName.size() && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80)
        --keep;
    return fileName.substr(0, keep) + "~" + ShortHash(fileName);
}

std::string TBackupStore::Keep(const std::string& fileName, std::string_view bytes) const
{
    const std::string place = PlaceFolder();
    MakeFolders(*Layer, place);
    const std::string stem = VersionStem(fileName, Layer->Pathconf(place.c_str(), _PC_NAME_MAX));
    const std::vector<std::string> versions = Versions(place, stem);
    // A retried write keeps the same version once, not ten times over the older ones.
    if (!versions.empty()) {
        const std::string newest = place + "/" + versions.back();
        std::string kept;
        try {
            if (StampFile(*Layer, newest, &kept).Exists && kept == bytes)
                return newest;
        } catch (const Exception&) {
            // An unreadable backup is no reason not to make a new one.
        }
    }
    auto when = std::chrono::system_clock::now();
    std::string backup = place + "/" + stem + "." + TimeStamp(when);
    // Two versions in one millisecond: the later takes the next free one.
    while (Layer->Access(backup.c_str(), F_OK) == 0) {
        when += std::chrono::milliseconds(1);
        backup = place + "/" + stem + "." + TimeStamp(when);
    }
    WriteFileSafely(*Layer, backup, bytes);
    // The backup is made; a removal that fails only keeps one too many.
    std::vector<std::string> all = Versions(place, stem);
    for (std::size_t i = 0; i + KeptPerFile < all.size(); ++i)
        Layer->Unlink((place + "/" + all[i]).c_str());
    return backup;
}

std::vector<TKeptFile> TBackupStore::Kept(const std::string& fileName) const
{
    const std::string place = PlaceFolder();
    const std::string stem = VersionStem(fileName, Layer->Pathconf(place.c_str(), _PC_NAME_MAX));
    int error = 0;
    const std::vector<std::string> versions = Versions(place, stem, &error);
    if (error != 0 && error != ENOENT)
        throw Exception(FileMessage("バックアップのフォルダ '", place, "' を読めませんでした。", SystemReason(error)));
    std::vector<TKeptFile> kept;
    for (auto version = versions.rbegin(); version != versions.rend(); ++version)
        kept.push_back({place + "/" + *version, version->substr(stem.size() + 1)});
    return kept;
}

std::vector<std::string> TBackupStore::Versions(const std::string& place, const std::string& stem, int* error) const
{
    std::vector<std::string> entries;
    if (Layer->ListFolder(place.c_str(), entries) != 0) {
        if (error != nullptr)
            *error = errno;
        return {};
    }
    std::erase_if(entries, [&](const std::string& entry) { return !IsStampOf(entry, stem); });
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace kel
