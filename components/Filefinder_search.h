// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The search behind the file finder: DOS-style attribute matching over the
// platform's folder listing (platform/Filesystem.h), and the path rules of
// each system that the finder and the search share.
#pragma once

#include "Filefinder.h"

#include <ctime>
#include <functional>

namespace kel::components {

// How a system writes paths: POSIX ("/" only), or Windows ("/" or "\",
// drives "C:" and shares "\\server\share"). Both are here on every
// platform so that either can be tested anywhere.
enum class TPathRules : std::uint8_t { Posix, Windows };

#ifdef _WIN32
inline constexpr TPathRules SystemPathRules = TPathRules::Windows;
#else
inline constexpr TPathRules SystemPathRules = TPathRules::Posix;
#endif

// Whether path starts with a Windows drive: a letter and ":" ("C:...").
bool HasDrive(const QByteArray& path);

// The length of pattern's folder part: up to and including its last
// separator, or on Windows a drive's ":" ("C:*.*"); 0 when it has none.
qsizetype FolderPartLength(const QByteArray& pattern, TPathRules rules = SystemPathRules);

// True when folder names the same place whatever the working folder is:
// "/..." on POSIX; "C:\...", "C:/..." or a share on Windows.
bool IsFullPath(const QByteArray& folder, TPathRules rules = SystemPathRules);

// folder made full against working (the working folder, needed only when
// folder is not full), "." and ".." resolved, ending in the separator
// ("/", or "\" on Windows); empty when the result is too long to name.
// Bytes in, bytes out: no name is decoded.
QByteArray ResolveFolder(const QByteArray& folder, const QByteArray& working, TPathRules rules = SystemPathRules);

// Whether an entry with these attributes is listed for the attribute
// mask: hidden entries, system entries and folders only when the mask
// asks for one of them.
bool IsListedFor(std::uint32_t attributes, std::uint8_t mask);

// Calls found for each entry that matches pattern (a folder part, see
// FolderPartLength, then a wildcard name; bytes, as the system names files)
// and the attribute mask, in the order the file system lists them. Returns
// why the folder could not be listed, or leNone.
TListError SearchFiles(const QByteArray& pattern, std::uint8_t mask, const std::function<void(const ffblk&)>& found);

// The working folder's name as the system holds it: through a QString,
// bytes that are not UTF-8 (a folder from a Japanese archive) would be
// lost. Empty when it is too long to name, or gone.
QByteArray WorkingFolder();

// The record of a volume's label, as a DOS search gives it.
ffblk VolumeLabelRecord(const QByteArray& label);

// DOS (FAT) packed date and time of a moment, in local time.
void PackDosDateTime(std::time_t moment, std::uint16_t& date, std::uint16_t& time);

}  // namespace kel::components
