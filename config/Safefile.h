// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces a file only by a complete new version: the bytes go to a temporary
// file beside it, which is flushed to disk and renamed over the old one; the
// folder is flushed after the rename. Until Commit succeeds the old file
// stays whole.
//
// - A symbolic link (or a chain of them) is followed: the file it names gets
//   the new bytes, in its own folder, and the link stays a link.
// - The new file keeps the old one's mode, owner, group and extended
//   attributes, POSIX ACLs among them. The owner only where the system lets
//   us; then the group still, where we are a member of it; an attribute the
//   system will not let us set (a kind the file system does not take, or
//   trusted.* and security.* without the privilege) is left out. Those
//   refusals are not errors; any other failure is.
// - A file the user could not open for writing is not replaced, although
//   the folder would let us rename over it.
// - A hard-linked file is replaced like any other: its other names keep the
//   old bytes. Rewriting the shared inode in place could leave it torn by a
//   failure part way, which is what this writer exists to prevent.
// - Temporary files are hidden and named ".NAME.kelsave-XXXXXX" (the old
//   version, kept for a moment while the rename is made durable,
//   ".NAME.kelkeep-XXXXXX"), with NAME cut short where the whole would be
//   longer than the folder takes, so any name the folder takes can be
//   replaced. Ours are removed on every failure; one left by a crash cannot
//   be told apart for sure from one another process is writing, so it is
//   left alone.
// - A file another program holds (on Windows) is refused as in use once the
//   layer has waited for it, and nothing is left beside it: the layer gives
//   the old version its second name only where it could remove it again.
#pragma once

#include "Filelayer.h"

#include <string>
#include <string_view>

namespace kel {

class TSafeFileWriter {
public:
    // Raises Exception naming the file when it may not or cannot be replaced
    // or the temporary file cannot be made; nothing is changed then. Its kind
    // is FileNotFound, Permission (a write-protected file, a folder we may
    // not write in), InUse (another program holds the file) or WriteError,
    // as for every error here (Fileerrors.h).
    TSafeFileWriter(TFileLayer& layer, std::string fileName);
    // Without a successful Commit, removes the temporary file.
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    // Raises Exception naming the file when a write fails.
    void Write(std::string_view bytes);
    // Makes the new version the file. Raises Exception naming the file when
    // any step fails; the old file is then as it was.
    void Commit();

    // The file the bytes go to: the given name with its links followed.
    const std::string& GetTargetName() const { return Target; }

private:
    [[noreturn]] void Fail(int error);
    void ResolveLinks();
    // old: the old file, open, or -1 for a new one.
    void CreateTemporary(int old);
    void CopyAttributes(int old);
    void FlushFolder();

    TFileLayer& Layer;
    std::string FileName;
    std::string Target;
    std::string TempName;
    TFd Fd;
    bool Exists = false;
    struct stat Old {};
    long NameMax = 0;  // the longest name the folder takes
};

// One-shot form for a whole image.
void WriteFileSafely(TFileLayer& layer, const std::string& fileName, std::string_view bytes);

}  // namespace kel
