// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file on Windows: the bytes go to a temporary file beside it,
// which is flushed to disk; ReplaceFileW then puts it in the old file's
// place, and the new file keeps what Windows keeps of the old one: its
// security descriptor, its attributes and its streams (the marks hidden,
// system and archive are set again where the replace left them out, as
// wine does). A new file is moved into place write-through. Until then the
// old file stays whole.
//
// - A file marked read-only, or one we may not open for writing, is not
//   replaced (ReadOnly): Windows refuses to write it to everyone, and so
//   must we where we run with the rights to ignore that (wine as root).
// - Another program that holds the file (a game with its save open, a virus
//   scanner) is waited for a little; one that holds on stops the replace at
//   once as InUse, before anything is made beside the file, and again right
//   before the replace: wine's ReplaceFileW leaves a file of its own in the
//   folder each time a holder keeps it out.
// - The temporary file is named ".NAME.kelsave-XXXXXX", as on POSIX, and
//   removed on every failure.
#include "Filesystem_windows.h"

#include "Filecommon.h"
#include "Inuse_windows.h"
#include "Widepath_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace kel::windows {

namespace {

// What a look at a file tells of it: none, or which file of what size.
struct TLook {
    bool There = false;
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    std::uint64_t Size = 0;
};

// False, with the last error, where the name cannot be looked at; a name
// that names nothing is a look of its own.
bool LookAtFile(TWindowsCalls& calls, const std::wstring& wide, TLook& look)
{
    look = {};
    const THandle handle = LookAt(calls, wide);
    if (!handle) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!calls.GetFileInformationByHandle(handle.Get(), &info))
        return false;
    look.There = true;
    look.Volume = info.dwVolumeSerialNumber;
    look.Index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    look.Size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return true;
}

class TWindowsReplace {
public:
    TWindowsReplace(TWindowsCalls& calls, const std::string& path) : Calls(calls), Path(path) {}
    ~TWindowsReplace() { Discard(); }
    TWindowsReplace(const TWindowsReplace&) = delete;
    TWindowsReplace& operator=(const TWindowsReplace&) = delete;

    TFileStatus Run(std::string_view bytes, const TFileStamp* expected, TFileStamp* written)
    {
        if (!WidePath(Path, Wide))
            return NoUnicodeStatus();
        if (TFileStatus checked = CheckOld(); !checked.IsOk())
            return checked;
        if (TFileStatus made = CreateTemporary(); !made.IsOk())
            return made;
        if (TFileStatus wrote = WriteAll(bytes); !wrote.IsOk())
            return Failed(wrote);
        if (!Calls.FlushFileBuffers(Temporary.Get()) || !Temporary.Close())
            return Failed(StatusOfLastError());
        if (expected != nullptr) {
            TLook now;
            if (!LookAtFile(Calls, Wide, now))
                return Failed(StatusOfLastError());
            const bool same = now.There ? expected->Exists && expected->Device == now.Volume &&
                                              expected->Inode == now.Index && expected->Size == now.Size
                                        : !expected->Exists;
            if (!same)
                return Failed(ChangedStatus());
        }
        if (!MoveOver(Calls, TemporaryWide, Wide))
            return Failed(StatusOfLastError());
        TemporaryWide.clear();
        if (written != nullptr) {
            // The file the name leads to now, whichever index the replace gave it.
            TLook now;
            if (LookAtFile(Calls, Wide, now) && now.There)
                *written = StampOf(now.Volume, now.Index, bytes);
            else
                *written = TFileStamp{true, 0, 0, ~std::uint64_t{0}, 0};  // matches nothing: the next replace asks
        }
        return {};
    }

private:
    // The old file, when there, may be replaced: it is a file, not marked
    // read-only, may be opened for writing and is held by no one.
    TFileStatus CheckOld()
    {
        const DWORD attributes = Calls.GetFileAttributesW(Wide);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = ::GetLastError();
            // A new file; a folder on the way that is missing is told when the
            // temporary file cannot be made.
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                return {};
            // A device (NUL) has no attributes to give: a look tells what it is.
            const THandle look = LookAt(Calls, Wide);
            if (look && ::GetFileType(look.Get()) != FILE_TYPE_DISK)
                return NotRegularStatus();
            return StatusOfSystem(error);
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return NotRegularStatus();
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return TFileStatus(TFileError::ReadOnly, ReasonOfSystem(ERROR_ACCESS_DENIED));
        THandle probe;
        const bool opened = RetryWhileInUse([&] {
            probe = THandle(Calls, Calls.CreateFileW(Wide, GENERIC_WRITE, ShareAll, OPEN_EXISTING, 0));
            return static_cast<bool>(probe);
        });
        if (!opened) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ACCESS_DENIED)
                return TFileStatus(TFileError::ReadOnly, ReasonOfSystem(error));
            return StatusOfSystem(error);
        }
        if (::GetFileType(probe.Get()) != FILE_TYPE_DISK)
            return NotRegularStatus();
        probe.Close();
        if (!NoHolderKeeps(Calls, Wide))
            return StatusOfLastError();
        return {};
    }

    TFileStatus CreateTemporary()
    {
        for (int attempt = 0;; ++attempt) {
            const std::string name = SideName(Path, "kelsave", 255);
            if (!WidePath(name, TemporaryWide))
                return NoUnicodeStatus();
            Temporary =
                THandle(Calls, Calls.CreateFileW(TemporaryWide, GENERIC_WRITE, ShareAll, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
            if (Temporary)
                return {};
            const DWORD error = ::GetLastError();
            TemporaryWide.clear();
            if (ErrorOfSystem(error) != TFileError::AlreadyExists || attempt == 100)
                return StatusOfSystem(error);
        }
    }

    TFileStatus WriteAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const auto asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!Calls.WriteFile(Temporary.Get(), bytes.data(), asked, &written))
                return StatusOfLastError();
            if (written == 0)
                return StatusOfSystem(ERROR_WRITE_FAULT);
            bytes.remove_prefix(written);
        }
        return {};
    }

    TFileStatus Failed(TFileStatus status)
    {
        Discard();
        return status;
    }

    void Discard()
    {
        Temporary.Close();
        if (!TemporaryWide.empty())
            RetryWhileInUse([&] { return Calls.DeleteFileW(TemporaryWide) != 0; });
        TemporaryWide.clear();
    }

    TWindowsCalls& Calls;
    std::string Path;
    std::wstring Wide;
    THandle Temporary;
    std::wstring TemporaryWide;
};

}  // namespace

TFileStatus TWindowsFileSystem::Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected,
                                        TFileStamp* written)
{
    return TWindowsReplace(Calls, path).Run(bytes, expected, written);
}

}  // namespace kel::windows
