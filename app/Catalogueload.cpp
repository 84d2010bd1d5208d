#include "Catalogueload.h"

#include "config/Filemsg.h"
#include "config/Sysutils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kel {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// False when another editor holds the lock on folder.
bool TakeFolderLock(const std::string& folder, TFd& lock)
{
    lock = TFd(FileLayer().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!lock || FileLayer().Flock(lock.Get(), LOCK_EX | LOCK_NB) == 0)
        return true;
    const int error = errno;
    lock = TFd();
    // Only another holder keeps us out; where the system has no such locks,
    // the check before replacing the file still guards it.
    return error != EWOULDBLOCK;
}

// Why the catalogue could not be written there; empty when it could.
std::string WhyNotWritable(const std::string& folder, const std::string& fileName, bool exists)
{
    // The new version is made beside the file, so the folder must take it.
    const bool writable = FileLayer().Access(folder.c_str(), W_OK) == 0 &&
                          (!exists || FileLayer().Access(fileName.c_str(), W_OK) == 0);
    if (writable)
        return {};
    const int error = errno;
    return FileMessage("ファイル '", fileName, "' に書き込めないため、アイテム工場を保存できません。", SystemReason(error));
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

TLoadedCatalogue ReadCatalogue(const std::string& fileName)
{
    TLoadedCatalogue loaded;
    loaded.FileName = fileName;
    const std::string folder = FolderOf(fileName);
    std::string reason;
    if (!TakeFolderLock(folder, loaded.FolderLock))
        reason = Sjis("ほかのエディタが、このフォルダのアイテム工場 (Factory.cfg) を開いています。");
    std::string partly;
    try {
        // Stamped before it is read: a change in between is then seen as one.
        loaded.Stamp = StampFile(fileName);
        // Anything of that name is read, so that what cannot be read is
        // reported and never replaced; only nothing at all means a new,
        // empty catalogue.
        if (loaded.Stamp.Exists) {
            loaded.File->LoadFromFile(fileName);
            if (reason.empty() && !loaded.File->GetLoadWarning().empty()) {
                reason = loaded.File->GetLoadWarning();
                partly = Sjis("アイテム工場には、読み込めたアイテムだけを表示します。");
            }
        }
    } catch (const std::exception& error) {
        DropUnfinishedItems(*loaded.File);
        reason += (reason.empty() ? "" : "\n") + std::string(error.what());
        partly = Sjis("アイテム工場には、読み込めたアイテムだけを表示します。");
    }
    if (reason.empty())
        reason = WhyNotWritable(folder, fileName, loaded.Stamp.Exists);
    if (!reason.empty())
        loaded.Problem = reason + "\n\n" + partly +
                         Sjis("この実行中はアイテム工場を変更できません。ファイルはそのまま残します。");
    return loaded;
}

}  // namespace kel
