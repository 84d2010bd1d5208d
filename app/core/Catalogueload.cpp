// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogueload.h"

#include "config/Filemsg.h"
#include "platform/Posixnames.h"

#include <cerrno>

namespace kel {

namespace {

// False when another editor holds the lock on folder.
bool TakeFolderLock(TFileLayer& layer, const std::string& folder, TFd& lock)
{
    lock = TFd(layer, layer.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!lock || layer.Flock(lock.Get(), LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    lock = TFd();
    // Only another holder keeps us out; where the system has no such locks,
    // the check before replacing the file still guards it.
    return error != EWOULDBLOCK;
}

// The system's reason the catalogue could not be written there; none when it could.
std::optional<std::string> WhyNotWritable(TFileLayer& layer, const std::string& folder, const std::string& fileName,
                                          bool exists)
{
    // The new version is made beside the file, so the folder must take it.
    const bool writable = layer.Access(folder.c_str(), W_OK) == 0 &&
                          (!exists || layer.Access(fileName.c_str(), W_OK) == 0);
    if (writable)
        return std::nullopt;
    return SystemReason(errno);
}

// After a failed load: the items read whole stay, the one being read goes.
void DropUnfinishedItems(TKELConfigFile& file)
{
    const TKELConfigElement* unfinished = file.GetUnfinishedElement();
    TKELConfigElement& root = *file.GetTop();
    if (unfinished == nullptr || unfinished == &root)
        return;
    while (unfinished->GetParent() != &root)
        unfinished = unfinished->GetParent();
    for (std::int32_t i = root.GetElementCount() - 1; i >= 0; --i)
        if (root.GetElements(i) == unfinished)
            root.DeleteElement(i);
}

}  // namespace

std::unique_ptr<TKELConfigFile> CatalogueFromBytes(std::string_view bytes)
{
    auto file = std::make_unique<TKELConfigFile>();
    TMemoryBlockSource source(bytes);
    file->LoadFromStream(source);
    return file;
}

TLoadedCatalogue ReadCatalogue(TFileLayer& layer, const std::string& fileName)
{
    TLoadedCatalogue loaded;
    loaded.FileName = fileName;
    const std::string folder = FolderOfPath(fileName);
    std::optional<TCatalogueProblem> problem;
    if (!TakeFolderLock(layer, folder, loaded.FolderLock))
        problem = TCatalogueProblem{TCatalogueProblemKind::HeldByAnotherEditor, {}, false};
    // Another editor's lock and a file that cannot be read are both said.
    const auto partly = [&problem](TCatalogueProblemKind kind, std::string detail) {
        if (!problem)
            problem = TCatalogueProblem{kind, {}, false};
        problem->Detail = std::move(detail);
        problem->Partial = true;
    };
    try {
        // Stamped before it is read: a change in between is then seen as one.
        loaded.Stamp = StampFile(layer, fileName);
        // Anything of that name is read, so that what cannot be read is
        // reported and never replaced; only nothing at all means a new,
        // empty catalogue.
        if (loaded.Stamp.Exists) {
            loaded.File->LoadFromFile(fileName, layer);
            if (!loaded.File->GetLoadWarning().empty())
                partly(TCatalogueProblemKind::NotUnderstood, loaded.File->GetLoadWarning());
        }
    } catch (const std::exception& error) {
        DropUnfinishedItems(*loaded.File);
        partly(TCatalogueProblemKind::Unreadable, error.what());
    }
    if (!problem)
        if (std::optional<std::string> reason = WhyNotWritable(layer, folder, fileName, loaded.Stamp.Exists))
            problem = TCatalogueProblem{TCatalogueProblemKind::NotWritable, std::move(*reason), false};
    loaded.Problem = std::move(problem);
    return loaded;
}

}  // namespace kel
