// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Safefile.h"

#include "Fileerrors.h"
#include "Sysutils.h"

#include "platform/Posixnames.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

namespace kel {

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int MaxLinks = 40;

// A hidden name beside path that no other file is likely to have: the tag
// says which of ours it is, the random part keeps two writers apart. When
// ".NAME.TAG-XXXXXX" would be longer than the folder takes (nameMax bytes),
// NAME is cut short: it only tells a person whose file it is. Our files are
// made with O_EXCL or link, which never take a name already there, so a
// shortened name cannot stand for any other file.
std::string SideName(const std::string& path, const char* tag, long nameMax)
{
    static std::minstd_rand random(std::random_device{}());
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t RandomLength = 6;
    std::string base = BaseOfPath(path);
    const std::size_t fixed = std::strlen("..-") + std::strlen(tag) + RandomLength;
    const auto limit = static_cast<std::size_t>(nameMax);
    if (base.size() + fixed > limit) {
        std::size_t cut = limit > fixed ? limit - fixed : 0;
        // Never inside a UTF-8 character: Windows takes names as UTF-8.
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
            --cut;
        base.resize(cut);
    }
    std::string name = path.substr(0, path.size() - BaseOfPath(path).size());
    name.append(".").append(base).append(".").append(tag).append("-");
    for (std::size_t i = 0; i < RandomLength; ++i)
        name += digits[random() % 36];
    return name;
}

// A list or value of a size that may change between asking for it and
// reading it: call(nullptr, 0) gives the size, call(buffer, size) the bytes.
template <typename Call>
bool ReadSized(Call call, std::vector<char>& bytes)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;  // errno is still ERANGE
}

// An attribute the system will not let us set: the file system does not
// take its kind, or it needs a privilege (trusted.*, security.*).
bool MayLeaveOut(std::string_view name, int error)
{
    return error == ENOTSUP || (error == EPERM && (name.starts_with("trusted.") || name.starts_with("security.")));
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(TFileLayer& layer, std::string fileName) : Layer(layer), FileName(std::move(fileName))
{
    ResolveLinks();
    TFd old;
    if (Exists) {
        if (!S_ISREG(Old.st_mode))
            throw NotRegularWriteFailure(FileName);
        // Whether the user could have opened the file itself for writing
        // (mode, ACLs, a read-only mount); the folder alone would let the
        // rename replace a write-protected file. The attributes are copied
        // from this descriptor.
        old = TFd(Layer, Layer.Open(Target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        if (!old)
            throw WriteProtectedFailure(FileName, errno);
    }
    // Unknown: the usual limit; an open that still finds a name too long says so.
    const long limit = Layer.Pathconf(FolderOfPath(Target).c_str(), _PC_NAME_MAX);
    NameMax = limit > 0 ? limit : NAME_MAX;
    CreateTemporary(old.Get());
}

TSafeFileWriter::~TSafeFileWriter()
{
    Fd = TFd();
    if (!TempName.empty())
        Layer.Unlink(TempName.c_str());
}

void TSafeFileWriter::ResolveLinks()
{
    Target = FileName;
    for (int hops = 0;; ++hops) {
        if (Layer.Lstat(Target.c_str(), &Old) != 0) {
            if (errno != ENOENT)
                throw WriteFailure(FileName, errno);
            Exists = false;  // a new file, or a link to a file yet to be made
            return;
        }
        Exists = true;
        if (!S_ISLNK(Old.st_mode))
            return;
        if (hops == MaxLinks)
            throw WriteFailure(FileName, ELOOP);
        char buffer[PATH_MAX];
        const ssize_t length = Layer.ReadLink(Target.c_str(), buffer, sizeof buffer);
        if (length < 0)
            throw WriteFailure(FileName, errno);
        if (static_cast<std::size_t>(length) == sizeof buffer)
            throw WriteFailure(FileName, ENAMETOOLONG);
        std::string link(buffer, static_cast<std::size_t>(length));
        Target = link.front() == '/' ? link : FolderOfPath(Target) + "/" + link;
    }
}

void TSafeFileWriter::CreateTemporary(int old)
{
    // An existing file's content is private until its own mode is set; a new
    // file gets the usual mode under the umask.
    const mode_t mode = Exists ? 0600 : 0666;
    for (int attempt = 0; !Fd; ++attempt) {
        std::string name = SideName(Target, "kelsave", NameMax);
        Fd = TFd(Layer, Layer.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
        if (Fd)
            TempName = std::move(name);
        else if (errno != EEXIST || attempt == 100)
            throw WriteFailure(FileName, errno);
    }
    if (!Exists)
        return;
    // The owner first: changing it may clear the set-user-ID bits. A user
    // may not give a file away but may keep its group, when a member of it
    // (a save shared through a group must stay writable by the group).
    if (Layer.Fchown(Fd.Get(), Old.st_uid, Old.st_gid) != 0) {
        if (errno != EPERM)
            Fail(errno);
        if (Layer.Fchown(Fd.Get(), static_cast<uid_t>(-1), Old.st_gid) != 0 && errno != EPERM)
            Fail(errno);
    }
    if (Layer.Fchmod(Fd.Get(), Old.st_mode & 07777) != 0)
        Fail(errno);
    // Last: a change of owner may drop attributes, as it drops set-user-ID bits.
    CopyAttributes(old);
}

void TSafeFileWriter::CopyAttributes(int old)
{
    std::vector<char> names;
    if (!ReadSized([&](char* list, std::size_t size) { return Layer.Flistxattr(old, list, size); }, names)) {
        if (errno == ENOTSUP)
            return;  // a file system without them
        Fail(errno);
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* const name = names.data() + at;
        const auto get = [&](char* bytes, std::size_t size) { return Layer.Fgetxattr(old, name, bytes, size); };
        if (!ReadSized(get, value)) {
            if (errno == ENODATA)
                continue;  // removed since it was listed
            Fail(errno);
        }
        if (Layer.Fsetxattr(Fd.Get(), name, value.data(), value.size(), 0) != 0 && !MayLeaveOut(name, errno))
            Fail(errno);
    }
}

void TSafeFileWriter::Fail(int error)
{
    Fd = TFd();
    if (!TempName.empty())
        Layer.Unlink(TempName.c_str());
    TempName.clear();
    throw WriteFailure(FileName, error);
}

void TSafeFileWriter::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = Layer.Write(Fd.Get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno != EINTR)
                Fail(errno);
            continue;
        }
        if (written == 0)
            Fail(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TSafeFileWriter::Commit()
{
    if (Layer.Fsync(Fd.Get()) != 0)
        Fail(errno);
    if (Layer.Close(Fd.Release()) != 0)
        Fail(errno);
    // The old version keeps a second name until the rename is durable, so a
    // failure to flush the folder can put it back.
    std::string keep;
    if (Exists) {
        keep = SideName(Target, "kelkeep", NameMax);
        if (Layer.Link(Target.c_str(), keep.c_str()) != 0) {
            // Another program holds the file so that it cannot be removed
            // (the layer said so after waiting for it): the rename would
            // wait for the same holder, so stop here, with nothing left.
            if (errno == EBUSY)
                Fail(EBUSY);
            keep.clear();  // no hard links here: go on without the way back
        }
    }
    if (Layer.Rename(TempName.c_str(), Target.c_str()) != 0) {
        const int error = errno;
        if (!keep.empty())
            Layer.Unlink(keep.c_str());
        Fail(error);
    }
    TempName.clear();
    try {
        FlushFolder();
    } catch (const Exception&) {
        if (!keep.empty())
            Layer.Rename(keep.c_str(), Target.c_str());
        else if (!Exists)
            Layer.Unlink(Target.c_str());
        throw;
    }
    if (!keep.empty())
        Layer.Unlink(keep.c_str());
}

void TSafeFileWriter::FlushFolder()
{
    const TFd folder(Layer, Layer.Open(FolderOfPath(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!folder || Layer.Fsync(folder.Get()) != 0)
        throw WriteFailure(FileName, errno);
}

void WriteFileSafely(TFileLayer& layer, const std::string& fileName, std::string_view bytes)
{
    TSafeFileWriter writer(layer, fileName);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace kel
