// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogueload.h"

#include "config/Fileexception.h"
#include "config/Kelcfg_files.h"

namespace kel {

namespace {

// False when another editor holds the lock on folder.
bool TakeFolderLock(TFileSystem& files, const std::string& folder, TFileLock& lock)
{
    // Only another holder keeps us out; where the system has no such locks,
    // the check before replacing the file still guards it.
    return files.LockFolder(folder, lock).GetError() != TFileError::InUse;
}

// The system's reason the catalogue could not be written there; none when it could.
std::optional<std::string> WhyNotWritable(TFileSystem& files, const std::string& fileName)
{
    const TFileStatus replaceable = files.CheckReplaceable(fileName);
    if (replaceable.IsOk())
        return std::nullopt;
    return SjisOf(replaceable.GetReason());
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

TLoadedCatalogue ReadCatalogue(TFileSystem& files, const std::string& fileName)
{
    TLoadedCatalogue loaded;
    loaded.FileName = fileName;
    const std::string folder = FolderOfPath(fileName);
    std::optional<TCatalogueProblem> problem;
    if (!TakeFolderLock(files, folder, loaded.FolderLock))
        problem = TCatalogueProblem{TCatalogueProblemKind::HeldByAnotherEditor, {}, false};
    // Another editor's lock and a file that cannot be read are both said.
    const auto partly = [&problem](TCatalogueProblemKind kind, std::string detail) {
        if (!problem)
            problem = TCatalogueProblem{kind, {}, false};
        problem->Detail = std::move(detail);
        problem->Partial = true;
    };
    try {
        // Anything of that name is read, once, so that what cannot be read
        // is reported and never replaced; only nothing at all means a new,
        // empty catalogue.
        TFileContent content;
        const TFileStatus read = files.Read(fileName, content);
        if (read.GetError() != TFileError::NotFound) {
            loaded.Stamp = content.Stamp;
            LoadFromRead(*loaded.File, fileName, content, read);
            if (!loaded.File->GetLoadWarning().empty())
                partly(TCatalogueProblemKind::NotUnderstood, loaded.File->GetLoadWarning());
        }
    } catch (const std::exception& error) {
        DropUnfinishedItems(*loaded.File);
        partly(TCatalogueProblemKind::Unreadable, error.what());
    }
    if (!problem)
        if (std::optional<std::string> reason = WhyNotWritable(files, fileName))
            problem = TCatalogueProblem{TCatalogueProblemKind::NotWritable, std::move(*reason), false};
    loaded.Problem = std::move(problem);
    return loaded;
}

}  // namespace kel
