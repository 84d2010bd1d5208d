// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filefinder_search.h"

#include "platform/Filesystem.h"

#include <QDir>

#include <climits>
#include <vector>

namespace kel::components {

namespace {

// What the wide calls name at most, in UTF-16 units with the final null;
// a name's UTF-8 bytes are never fewer than its units.
constexpr qsizetype WindowsPathLimit = 32767;

bool IsSeparator(char c, TPathRules rules)
{
    return c == '/' || (rules == TPathRules::Windows && c == '\\');
}

// Backslashes only, and the long form's prefix off: the same folder in the
// form whose "." and ".." can be resolved by hand.
QByteArray PlainWindowsPath(QByteArray path)
{
    path.replace('/', '\\');
    if (path.startsWith("\\\\?\\UNC\\"))
        return "\\\\" + path.mid(8);
    if (path.startsWith("\\\\?\\"))
        return path.mid(4);
    return path;
}

// "C:" or "\\server\share" of a plain full path; empty when it has none.
QByteArray WindowsRoot(const QByteArray& path)
{
    if (HasDrive(path) && path.size() > 2 && path[2] == '\\')
        return path.left(2);
    if (!path.startsWith("\\\\"))
        return QByteArray();
    const qsizetype server = path.indexOf('\\', 2);
    const qsizetype share = server < 0 ? -1 : path.indexOf('\\', server + 1);
    return share < 0 ? path : path.left(share);
}

QByteArray ResolveWindowsFolder(const QByteArray& folder, const QByteArray& working)
{
    const QByteArray path = PlainWindowsPath(folder);
    QByteArray full;
    if (IsFullPath(path, TPathRules::Windows)) {
        full = path;
    } else {
        const QByteArray base = PlainWindowsPath(working);
        if (HasDrive(path)) {
            // "D:name" lies in the working folder when that is on D:; the
            // working folders of other drives are not ours to know.
            const bool sameDrive = HasDrive(base) && (base[0] | 0x20) == (path[0] | 0x20);
            full = (sameDrive ? base : path.left(2)) + '\\' + path.mid(2);
        } else if (path.startsWith('\\')) {
            full = WindowsRoot(base) + path;  // the root of the working folder's drive
        } else {
            full = base + '\\' + path;
        }
    }
    const QByteArray root = WindowsRoot(full);
    if (root.isEmpty())
        return QByteArray();
    std::vector<QByteArray> names;
    for (const QByteArray& name : full.mid(root.size()).split('\\')) {
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
            continue;
        }
        names.push_back(name);
    }
    QByteArray resolved = root + '\\';
    for (const QByteArray& name : names)
        resolved += name + '\\';
    if (resolved.size() >= WindowsPathLimit)
        return QByteArray();
    return resolved;
}

QByteArray ResolvePosixFolder(const QByteArray& folder, const QByteArray& working)
{
    QByteArray absolute = folder.startsWith('/') ? folder : working + '/' + folder;
    // Latin-1 gives each byte a character of its own and back, so cleaning
    // the path as text keeps every byte of every name.
    absolute = QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
    // A path the platform cannot name is a folder that does not exist.
    if (absolute.size() >= PATH_MAX)
        return QByteArray();
    if (!absolute.endsWith('/'))
        absolute += '/';
    return absolute;
}

}  // namespace

bool HasDrive(const QByteArray& path)
{
    const char letter = static_cast<char>(path.isEmpty() ? 0 : path[0] | 0x20);
    return path.size() >= 2 && path[1] == ':' && letter >= 'a' && letter <= 'z';
}

qsizetype FolderPartLength(const QByteArray& pattern, TPathRules rules)
{
    for (qsizetype i = pattern.size(); i > 0; --i)
        if (IsSeparator(pattern[i - 1], rules))
            return i;
    return rules == TPathRules::Windows && HasDrive(pattern) ? 2 : 0;
}

bool IsFullPath(const QByteArray& folder, TPathRules rules)
{
    if (rules == TPathRules::Posix)
        return folder.startsWith('/');
    const QByteArray path = PlainWindowsPath(folder);
    return (HasDrive(path) && path.size() > 2 && path[2] == '\\') || path.startsWith("\\\\");
}

QByteArray ResolveFolder(const QByteArray& folder, const QByteArray& working, TPathRules rules)
{
    return rules == TPathRules::Windows ? ResolveWindowsFolder(folder, working) : ResolvePosixFolder(folder, working);
}

bool IsListedFor(std::uint32_t attributes, std::uint8_t mask)
{
    constexpr std::uint32_t restricted = faHidden | faSysFile | faDirectory;
    return (attributes & restricted) == 0 || (attributes & restricted & mask) != 0;
}

ffblk VolumeLabelRecord(const QByteArray& label)
{
    ffblk record;
    record.ff_attrib = faVolumeID;
    record.ff_name = label;
    return record;
}

void PackDosDateTime(std::time_t moment, std::uint16_t& date, std::uint16_t& time)
{
    std::tm local{};
    // Windows' C library has no local time before 1970 nor after 3000.
    const bool known = ::localtime_r(&moment, &local) != nullptr;
    if ((!known && moment <= 0) || (known && local.tm_year < 80)) {
        // Before 1980 DOS has no date: the earliest one it has.
        date = (1 << 5) | 1;
        time = 0;
        return;
    }
    if (!known || local.tm_year > 80 + 127) {
        date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
        time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

namespace {

static_assert(TFileAttributes::ReadOnly == faReadOnly && TFileAttributes::Hidden == faHidden &&
                  TFileAttributes::System == faSysFile && TFileAttributes::Folder == faDirectory &&
                  TFileAttributes::Archive == faArchive,
              "a folder listing's attributes are DOS's");

TListError ListErrorOf(const TFileStatus& status)
{
    switch (status.GetError()) {
    case TFileError::None:
        return leNone;
    case TFileError::NotFound:
        return leNotFound;
    case TFileError::Permission:
    case TFileError::ReadOnly:
    case TFileError::InUse:
        return leAccessDenied;
    default:
        return leReadError;
    }
}

std::string Bytes(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

TListError SearchFiles(const QByteArray& pattern, std::uint8_t mask, const std::function<void(const ffblk&)>& found)
{
    const qsizetype folderLength = FolderPartLength(pattern);
    const std::string folder = Bytes(pattern.left(folderLength));
    TFileSystem& files = RealFileSystem();
    if (mask & faVolumeID) {
        std::string label;
        if (files.VolumeLabel(folder, label).IsOk())
            found(VolumeLabelRecord(QByteArray::fromStdString(label)));
        return leNone;
    }
    const TFileStatus listed = files.List(folder, Bytes(pattern.mid(folderLength)), [&](const TFolderEntry& entry) {
        if (!IsListedFor(entry.Attributes, mask))
            return;
        ffblk record;
        record.ff_fsize = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.Size));
        record.ff_fsize64 = entry.Size;
        record.ff_attrib = entry.Attributes;
        PackDosDateTime(entry.Modified, record.ff_fdate, record.ff_ftime);
        record.ff_name = QByteArray::fromStdString(entry.Name);
        found(record);
    });
    return ListErrorOf(listed);
}

QByteArray WorkingFolder()
{
    return QByteArray::fromStdString(RealFileSystem().WorkingFolder());
}

}  // namespace kel::components
