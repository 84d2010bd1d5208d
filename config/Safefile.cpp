#include "Safefile.h"

#include "Sysutils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kel {

std::string WriteErrorMessage(const std::string& fileName, int error)
{
    return Sjis("ファイル '") + fileName + Sjis("' に書き込めませんでした。（") +
           std::strerror(error) + Sjis("）");
}

std::string ReadErrorMessage(const std::string& fileName, int error)
{
    return Sjis("ファイル '") + fileName + Sjis("' を読み込めませんでした。（") +
           std::strerror(error) + Sjis("）");
}

TSafeFileWriter::TSafeFileWriter(std::string fileName)
    : FileName(std::move(fileName)), TempName(FileName + ".XXXXXX")
{
    const int fd = ::mkstemp(TempName.data());
    if (fd < 0) {
        const int error = errno;
        TempName.clear();
        throw Exception(WriteErrorMessage(FileName, error));
    }
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    struct stat old {};
    if (::stat(FileName.c_str(), &old) == 0) {
        (void)::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    Stream = ::fdopen(fd, "wb");
    if (Stream == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(TempName.c_str());
        TempName.clear();
        throw Exception(WriteErrorMessage(FileName, error));
    }
}

TSafeFileWriter::~TSafeFileWriter()
{
    if (Stream != nullptr)
        std::fclose(Stream);
    if (!TempName.empty())
        ::unlink(TempName.c_str());
}

void TSafeFileWriter::Write(std::string_view bytes)
{
    if (FirstError != 0 || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), Stream) != bytes.size())
        FirstError = errno != 0 ? errno : EIO;
}

void TSafeFileWriter::Fail(int error)
{
    if (Stream != nullptr)
        std::fclose(Stream);
    Stream = nullptr;
    ::unlink(TempName.c_str());
    TempName.clear();
    throw Exception(WriteErrorMessage(FileName, error));
}

void TSafeFileWriter::Commit()
{
    if (FirstError != 0)
        Fail(FirstError);
    if (std::fflush(Stream) != 0 || ::fsync(::fileno(Stream)) != 0)
        Fail(errno);
    std::FILE* stream = Stream;
    Stream = nullptr;
    if (std::fclose(stream) != 0)
        Fail(errno);
    if (::rename(TempName.c_str(), FileName.c_str()) != 0)
        Fail(errno);
    TempName.clear();
}

void WriteFileSafely(const std::string& fileName, std::string_view bytes)
{
    TSafeFileWriter writer(fileName);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace kel
