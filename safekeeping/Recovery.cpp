// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recovery.h"

#include "Backups.h"

#include "config/Fileexception.h"
#include "config/Sysutils.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace kel {

namespace {

constexpr std::string_view Magic = "GRIMVAULT2 ITEM BOX EDITOR RECOVERY 1\n";
constexpr std::string_view JournalEnding = ".journal";
constexpr std::string_view LockEnding = ".lock";
// A recovery file set aside beside the others, which no start offers.
constexpr std::string_view KeptEnding = ".kept";

class TWriter {
public:
    void Number(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            Out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void Bytes(std::string_view bytes)
    {
        Number(bytes.size());
        Out += bytes;
    }
    void Stamp(const TFileStamp& stamp)
    {
        Number(stamp.Exists ? 1 : 0);
        Number(stamp.Device);
        Number(stamp.Inode);
        Number(stamp.Size);
        Number(stamp.Hash);
    }
    std::string Out;
};

// Reads what TWriter wrote; any shortfall makes it fail for good.
class TReader {
public:
    explicit TReader(std::string_view in) : In(in) {}
    std::uint64_t Number()
    {
        if (In.size() < 8) {
            Failed = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(In[static_cast<std::size_t>(i)])} << (8 * i);
        In.remove_prefix(8);
        return value;
    }
    std::string Bytes()
    {
        const std::uint64_t size = Number();
        if (Failed || size > In.size()) {
            Failed = true;
            return {};
        }
        std::string bytes(In.substr(0, size));
        In.remove_prefix(size);
        return bytes;
    }
    TFileStamp Stamp()
    {
        TFileStamp stamp;
        stamp.Exists = Number() != 0;
        stamp.Device = Number();
        stamp.Inode = Number();
        stamp.Size = Number();
        stamp.Hash = Number();
        return stamp;
    }
    bool IsWhole() const { return !Failed && In.empty(); }

private:
    std::string_view In;
    bool Failed = false;
};

std::string RunName()
{
    std::random_device random;
    char name[32];
    std::snprintf(name, sizeof name, "run-%08x%08x", random(), random());
    return name;
}

bool EndsWith(const std::string& name, std::string_view ending)
{
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::string EncodeRecovery(const TRecoveryState& state)
{
    TWriter out;
    out.Out = Magic;
    out.Number((state.Save ? 1 : 0) | (state.Catalogue ? 2 : 0));
    if (state.Save) {
        out.Bytes(state.Save->FileName);
        out.Stamp(state.Save->Stamp);
        out.Bytes(state.Save->Image);
    }
    if (state.Catalogue) {
        out.Bytes(state.Catalogue->FileName);
        out.Stamp(state.Catalogue->Stamp);
        out.Bytes(state.Catalogue->Bytes);
    }
    out.Number(HashBytes(out.Out));
    return std::move(out.Out);
}

std::optional<TRecoveryState> DecodeRecovery(std::string_view bytes)
{
    if (bytes.size() < Magic.size() + 16 || !bytes.starts_with(Magic))
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    TReader check(bytes.substr(body.size()));
    if (check.Number() != HashBytes(body))
        return std::nullopt;
    TReader in(body.substr(Magic.size()));
    const std::uint64_t parts = in.Number();
    TRecoveryState state;
    if (parts & 1)
        state.Save = TRecoveredSave{in.Bytes(), in.Stamp(), in.Bytes()};
    if (parts & 2)
        state.Catalogue = TRecoveredCatalogue{in.Bytes(), in.Stamp(), in.Bytes()};
    // Only what the encoder writes: a byte it would write otherwise (a stamp
    // that exists twice, parts no run has) is no recovery file of ours.
    if (!in.IsWhole() || parts > 3 || EncodeRecovery(state) != bytes)
        return std::nullopt;
    return state;
}

void TLeftRecovery::Drop(TFileSystem& files)
{
    files.Remove(JournalPath);
    files.Remove(LockPath);
    Lock.Release();
}

std::string TLeftRecovery::SetAside(TFileSystem& files, const TBackupStore& backups)
{
    std::string kept;
    if (backups.IsEnabled()) {
        try {
            kept = backups.KeepByMoving(BaseOfPath(JournalPath), JournalPath);
        } catch (const Exception&) {
            // Beside it, then.
        }
    }
    if (kept.empty()) {
        kept = JournalPath.substr(0, JournalPath.size() - JournalEnding.size()) + std::string(KeptEnding);
        if (const TFileStatus moved = files.Move(JournalPath, kept); !moved.IsOk())
            throw FileException(TFileOperation::Write, kept, moved);
    }
    files.Remove(LockPath);
    Lock.Release();
    return kept;
}

TRecoveryJournal::TRecoveryJournal(TFileSystem& files, std::string folder) : Files(files), Folder(std::move(folder)) {}

std::string TRecoveryJournal::PlaceFolder() const
{
    return Folder + "/" + WorkingFolderPlace(Files);
}

std::vector<TLeftRecovery> TRecoveryJournal::FindLeft()
{
    std::vector<TLeftRecovery> left;
    std::string place;
    std::vector<std::string> names;
    try {
        place = PlaceFolder();
    } catch (const Exception&) {
        return left;
    }
    if (!Files.List(place, "*", [&](const TFolderEntry& entry) { names.push_back(entry.Name); }).IsOk())
        return left;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!EndsWith(name, JournalEnding))
            continue;
        const std::string stem = place + "/" + name.substr(0, name.size() - JournalEnding.size());
        TLeftRecovery found{stem + std::string(JournalEnding), stem + std::string(LockEnding), {}, {}};
        // A running editor holds its own: never taken over.
        if (!Files.LockFile(found.LockPath, false, found.Lock).IsOk())
            continue;
        // Unreadable: offered as damaged, so the user hears of it.
        TFileContent journal;
        const TFileStatus read = Files.Read(found.JournalPath, journal);
        if (read.GetError() == TFileError::NotFound)
            continue;
        found.Bytes = read.IsOk() ? std::move(journal.Bytes) : std::string();
        left.push_back(std::move(found));
    }
    return left;
}

void TRecoveryJournal::Claim()
{
    if (!LockPath.empty())
        return;
    const std::string place = PlaceFolder();
    MakeFolders(Files, place);
    for (int attempt = 0;; ++attempt) {
        const std::string stem = place + "/" + RunName();
        const std::string lockPath = stem + std::string(LockEnding);
        // Nobody else knows the name yet; the lock only tells later starts
        // that we run, so a file system without locks still takes the file.
        TFileLock lock;
        const TFileStatus locked = Files.LockFile(lockPath, true, lock);
        if (locked.GetError() == TFileError::AlreadyExists && attempt < 100)
            continue;
        if (!locked.IsOk() && locked.GetError() != TFileError::NoLocks)
            throw FileException(TFileOperation::Write, lockPath, locked);
        JournalPath = stem + std::string(JournalEnding);
        LockPath = lockPath;
        Lock = std::move(lock);
        return;
    }
}

void TRecoveryJournal::Write(std::string_view bytes)
{
    Claim();
    if (const TFileStatus written = Files.Replace(JournalPath, bytes); !written.IsOk())
        throw FileException(TFileOperation::Write, JournalPath, written);
    Written = true;
}

void TRecoveryJournal::Remove()
{
    if (!Written)
        return;
    const TFileStatus removed = Files.Remove(JournalPath);
    if (removed.IsOk() || removed.GetError() == TFileError::NotFound)
        Written = false;
}

void TRecoveryJournal::Finish()
{
    Remove();
    if (!LockPath.empty()) {
        Files.Remove(LockPath);
        Lock.Release();
        LockPath.clear();
    }
}

}  // namespace kel
