// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Work kept across the end of a run: what the editor would lose if it ended
// now (the open save's unsaved slots, the catalogue's unsaved edits) is
// journaled to a recovery file in the user's data folder, replaced whole at
// every write, so a crash, a kill or a power cut loses at most the last
// moment. A clean end removes it; the next start on that working folder
// finds what a run left behind and offers it back.
#pragma once

#include "Backups.h"
#include "platform/Filesystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The open save as the run left it: what its file held when read or last
// written (its stamp), and the image with the unsaved edits.
struct TRecoveredSave {
    std::string FileName;  // bytes, relative to the working folder
    TFileStamp Stamp;
    std::string Image;
};

// The catalogue with its unsaved edits, and what its file held when read.
struct TRecoveredCatalogue {
    std::string FileName;
    TFileStamp Stamp;
    std::string Bytes;  // the catalogue as the store writes it, in the run's order
};

struct TRecoveryState {
    std::optional<TRecoveredSave> Save;
    std::optional<TRecoveredCatalogue> Catalogue;

    bool IsEmpty() const { return !Save && !Catalogue; }
};

// The recovery file's bytes, with a check that tells a damaged one.
std::string EncodeRecovery(const TRecoveryState& state);
// Nothing when bytes are not a whole recovery file of this version, byte for
// byte as EncodeRecovery writes it.
std::optional<TRecoveryState> DecodeRecovery(std::string_view bytes);

// A recovery file that a run on this working folder left and that no
// running editor owns: held (locked) by us until Drop.
struct TLeftRecovery {
    std::string JournalPath;
    std::string LockPath;
    TFileLock Lock;
    std::string Bytes;

    // Done with it, restored or discarded: removed.
    void Drop(TFileSystem& files);
    // Done with it, but it is damaged or could not be brought back: kept
    // where no later start offers it again, in backups (as a version of its
    // own name), or where that fails, beside it under another ending.
    // Returns where it went; raises naming it when it could be moved nowhere.
    std::string SetAside(TFileSystem& files, const TBackupStore& backups);
};

// This run's recovery file: one per run, so two editors on one folder each
// keep their own, in <folder>/<working folder's place>/. Its lock, held for
// the run, tells the next start which files are still owned.
class TRecoveryJournal {
public:
    // folder: where recovery files go (bytes).
    TRecoveryJournal(TFileSystem& files, std::string folder);
    TRecoveryJournal(const TRecoveryJournal&) = delete;
    TRecoveryJournal& operator=(const TRecoveryJournal&) = delete;

    // The files runs on this working folder left that no running editor
    // owns, oldest first. Never raises: a folder that cannot be read has none.
    std::vector<TLeftRecovery> FindLeft();
    // Replaces this run's file by bytes, whole; raises Exception naming it.
    void Write(std::string_view bytes);
    // Nothing is left to recover: this run's file goes (its lock stays).
    void Remove();
    // A clean end of the run: the file and its lock go.
    void Finish();
    // Where this run's file is once written.
    const std::string& GetPath() const { return JournalPath; }

private:
    // The folder, this run's name and its lock, at the first write.
    void Claim();
    std::string PlaceFolder() const;

    TFileSystem& Files;
    std::string Folder;
    std::string JournalPath;
    std::string LockPath;
    TFileLock Lock;
    bool Written = false;
};

}  // namespace kel
