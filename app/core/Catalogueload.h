// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue read at start, as a value: read on any thread (the window
// reads it on a worker while it builds its controls), then adopted by the
// editor on its own. Nothing is shared between the two.
#pragma once

#include "config/Kelcfg_file.h"
#include "platform/Filesystem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kel {

// Why a catalogue is read-only for the run.
enum class TCatalogueProblemKind {
    HeldByAnotherEditor,  // another editor holds the folder's lock
    Unreadable,           // the file could not be read whole
    NotUnderstood,        // the reader skipped text, or the file is UTF-8
    NotWritable,          // the file or its folder may not be written
};
struct TCatalogueProblem {
    TCatalogueProblemKind Kind;
    // The store's own words (Shift-JIS): the read error, or what was not
    // understood and on which line; for NotWritable the system's reason.
    // After HeldByAnotherEditor, what else was found, if anything.
    std::string Detail;
    // Only the items read whole are shown.
    bool Partial = false;
};

struct TLoadedCatalogue {
    std::unique_ptr<TKELConfigFile> File = std::make_unique<TKELConfigFile>();
    std::string FileName;
    // What the file held when it was read, or that there was none.
    TFileStamp Stamp;
    // The lock on the file's folder, held for the run by whoever adopts it.
    TFileLock FolderLock;
    // Set: the catalogue is read-only for the run, and this is why.
    std::optional<TCatalogueProblem> Problem;
};

// Reads fileName when it names anything, holding the lock on its folder.
// Never raises: the catalogue is read-only, with the problem said, when
// another editor holds the lock, the file cannot be read (the items read
// whole before the error stay), the reader skipped text it did not
// understand, or the file or its folder may not be written.
TLoadedCatalogue ReadCatalogue(TFileSystem& files, const std::string& fileName);
// A catalogue the store wrote, from its bytes (a recovery's, a kept
// version's); raises the store's error when they cannot be read.
std::unique_ptr<TKELConfigFile> CatalogueFromBytes(std::string_view bytes);

}  // namespace kel
