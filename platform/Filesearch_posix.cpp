// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file finder's search on POSIX: a directory listing matched with
// fnmatch, DOS attributes made up from what stat tells.
#include "components/Filefinder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

namespace kel::components {

namespace {

struct TDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Hidden: a name starting with "." (but not the entries "." and "..").
// System: anything that is neither a file nor a folder (devices, pipes,
// sockets, dangling links). Read-only: no write permission bit at all.
std::uint32_t AttributesOf(const QByteArray& name, const struct stat& st, bool dangling)
{
    std::uint32_t bits = 0;
    if (name.startsWith('.') && name != "." && name != "..")
        bits |= faHidden;
    if (S_ISDIR(st.st_mode))
        bits |= faDirectory;
    else if (dangling || !S_ISREG(st.st_mode))
        bits |= faSysFile;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        bits |= faReadOnly;
    return bits;
}

ffblk MakeRecord(const QByteArray& name, const struct stat& st, std::uint32_t attributes)
{
    ffblk record;
    record.ff_fsize = static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_size));
    record.ff_fsize64 = st.st_size;
    record.ff_attrib = attributes;
    PackDosDateTime(st.st_mtime, record.ff_fdate, record.ff_ftime);
    record.ff_name = name;
    return record;
}

// The label of the file system that holds folder, from udev's by-label links.
bool ReadVolumeLabel(const QByteArray& folder, QByteArray& label)
{
    struct stat target {};
    if (::stat(folder.isEmpty() ? "." : folder.constData(), &target) != 0)
        return false;
    const char* const labels = "/dev/disk/by-label";
    std::unique_ptr<DIR, TDirCloser> dir(::opendir(labels));
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray path = QByteArray(labels) + '/' + entry->d_name;
        struct stat device {};
        if (entry->d_name[0] == '.' || ::stat(path.constData(), &device) != 0)
            continue;
        if (S_ISBLK(device.st_mode) && device.st_rdev == target.st_dev) {
            // udev writes unsafe bytes of a label as \xHH.
            QByteArray raw(entry->d_name);
            QByteArray decoded;
            for (int i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
                    decoded += static_cast<char>(raw.mid(i + 2, 2).toInt(nullptr, 16));
                    i += 3;
                } else {
                    decoded += raw[i];
                }
            }
            label = decoded;
            return true;
        }
    }
    return false;
}

TListError ListErrorOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return leNotFound;
    case EACCES:
    case EPERM:
        return leAccessDenied;
    default:
        return leReadError;
    }
}

}  // namespace

TListError SearchFiles(const QByteArray& pattern, std::uint8_t mask, const std::function<void(const ffblk&)>& found)
{
    const qsizetype folderLength = FolderPartLength(pattern);
    const QByteArray folder = pattern.left(folderLength);
    const QByteArray wildcard = pattern.mid(folderLength);

    if (mask & faVolumeID) {
        QByteArray label;
        if (ReadVolumeLabel(folder, label))
            found(VolumeLabelRecord(label));
        return leNone;
    }

    std::unique_ptr<DIR, TDirCloser> dir(::opendir(folder.isEmpty() ? "." : folder.constData()));
    if (!dir)
        return ListErrorOf(errno);
    if (wildcard.isEmpty())
        return leNone;
    const int folderFd = ::dirfd(dir.get());
    for (;;) {
        // readdir tells its end from a failure only through errno.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            return errno == 0 ? leNone : leReadError;
        if (::fnmatch(wildcard.constData(), entry->d_name, 0) != 0)
            continue;
        // Relative to the open folder: no path to build and resolve per entry.
        struct stat st {};
        bool dangling = false;
        if (::fstatat(folderFd, entry->d_name, &st, 0) != 0) {
            if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;  // gone since it was listed
            dangling = true;
        }
        const QByteArray name(entry->d_name);
        const std::uint32_t attributes = AttributesOf(name, st, dangling);
        if (IsListedFor(attributes, mask))
            found(MakeRecord(name, st, attributes));
    }
}

QByteArray WorkingFolder()
{
    char working[PATH_MAX];
    if (::getcwd(working, sizeof working) == nullptr)
        return QByteArray();
    return QByteArray(working);
}

}  // namespace kel::components
