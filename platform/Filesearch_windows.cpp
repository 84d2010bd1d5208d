// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The file finder's search on Windows: the system's own listing, wildcards
// ("*.*" takes names without a dot) and attributes; names as UTF-8 bytes.
#include "components/Filefinder_search.h"

#include "Widepath_windows.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace kel::components {

namespace {

static_assert(FILE_ATTRIBUTE_READONLY == faReadOnly && FILE_ATTRIBUTE_HIDDEN == faHidden &&
                  FILE_ATTRIBUTE_SYSTEM == faSysFile && FILE_ATTRIBUTE_DIRECTORY == faDirectory &&
                  FILE_ATTRIBUTE_ARCHIVE == faArchive,
              "the DOS attributes are Windows' own bits");

constexpr DWORD DosAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;

struct TFindCloser {
    void operator()(HANDLE search) const { ::FindClose(search); }
};

TListError ListErrorOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return leNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_SHARING_VIOLATION:
        return leAccessDenied;
    default:
        return leReadError;
    }
}

const wchar_t* FolderOrHere(const std::wstring& folder)
{
    return folder.empty() ? L"." : folder.c_str();
}

// A search that found nothing says so for a missing folder too: only a
// folder that is there has listed nothing.
TListError NothingFoundIn(const std::wstring& folder)
{
    const DWORD attributes = ::GetFileAttributesW(FolderOrHere(folder));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ListErrorOf(::GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? leNone : leNotFound;
}

ffblk MakeRecord(const WIN32_FIND_DATAW& data, std::uint32_t attributes)
{
    ffblk record;
    record.ff_fsize = static_cast<std::int32_t>(data.nFileSizeLow);
    record.ff_fsize64 = static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
    record.ff_attrib = attributes;
    // Through the C library's local time, as on POSIX: the daylight saving
    // of the file's own date, and the same limits of the DOS date.
    PackDosDateTime(windows::UnixTimeOf(data.ftLastWriteTime), record.ff_fdate, record.ff_ftime);
    record.ff_name = QByteArray::fromStdString(windows::Utf8Of(data.cFileName));
    return record;
}

// The label of the volume that holds folder; none for a volume without one.
bool ReadVolumeLabel(const std::wstring& folder, QByteArray& label)
{
    const wchar_t* const path = FolderOrHere(folder);
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    // The volume's root is never longer than the path it holds.
    std::wstring root(folder.size() + MAX_PATH + 1, L'\0');
    if (!::GetVolumePathNameW(path, root.data(), static_cast<DWORD>(root.size())))
        return false;
    root.resize(root.find(L'\0'));
    wchar_t name[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(root.c_str(), name, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) ||
        name[0] == L'\0')
        return false;
    label = QByteArray::fromStdString(windows::Utf8Of(name));
    return true;
}

}  // namespace

TListError SearchFiles(const QByteArray& pattern, std::uint8_t mask, const std::function<void(const ffblk&)>& found)
{
    const std::string_view bytes(pattern.constData(), static_cast<std::size_t>(pattern.size()));
    const auto folderLength = static_cast<std::size_t>(FolderPartLength(pattern));
    std::wstring folder;
    // Bytes that are not UTF-8 name no folder Windows has.
    if (!windows::WidePath(bytes.substr(0, folderLength), folder))
        return leNotFound;
    // The folder part ends in a separator or a drive's colon; its full form
    // ("C:" as "C:\work") may not, and the wildcard follows it.
    if (!folder.empty() && !folder.ends_with(L'\\'))
        folder += L'\\';

    if (mask & faVolumeID) {
        QByteArray label;
        if (ReadVolumeLabel(folder, label))
            found(VolumeLabelRecord(label));
        return leNone;
    }

    // No wildcard, or one no name can match: the folder is only checked.
    std::wstring wildcard;
    const bool checkOnly = !windows::WideOf(bytes.substr(folderLength), CP_UTF8, wildcard) || wildcard.empty();
    WIN32_FIND_DATAW data;
    const HANDLE search = ::FindFirstFileExW((folder + (checkOnly ? L"*" : wildcard)).c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return NothingFoundIn(folder);
        return ListErrorOf(error);
    }
    const std::unique_ptr<std::remove_pointer_t<HANDLE>, TFindCloser> closer(search);
    if (checkOnly)
        return leNone;
    do {
        const std::uint32_t attributes = data.dwFileAttributes & DosAttributes;
        if (IsListedFor(attributes, mask))
            found(MakeRecord(data, attributes));
    } while (::FindNextFileW(search, &data));
    return ::GetLastError() == ERROR_NO_MORE_FILES ? leNone : leReadError;
}

QByteArray WorkingFolder()
{
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring working(size, L'\0');
    if (size == 0 || ::GetCurrentDirectoryW(size, working.data()) + 1 != size)
        return QByteArray();
    working.resize(size - 1);
    return QByteArray::fromStdString(windows::Utf8Of(working));
}

}  // namespace kel::components
