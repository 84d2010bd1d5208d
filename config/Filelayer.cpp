// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filelayer.h"

#include "Fileerrors.h"

#include "platform/Posixnames.h"

#include <cerrno>

namespace kel {

TFd::~TFd()
{
    if (Fd >= 0)
        Layer->Close(Fd);
}

TFd& TFd::operator=(TFd&& other) noexcept
{
    if (this != &other) {
        if (Fd >= 0)
            Layer->Close(Fd);
        Layer = other.Layer;
        Fd = other.Release();
    }
    return *this;
}

TReadFile::TReadFile(TFileLayer& layer, std::string fileName) : Layer(layer), Name(std::move(fileName))
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer. It changes
    // nothing for the regular files we go on to read.
    Fd = TFd(Layer, Layer.Open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (!Fd)
        throw ReadFailure(Name, errno);
    struct stat status {};
    if (Layer.Fstat(Fd.Get(), &status) != 0)
        throw ReadFailure(Name, errno);
    if (!S_ISREG(status.st_mode))
        throw NotRegularReadFailure(Name);
    Size = status.st_size;
}

std::size_t TReadFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = Layer.Read(Fd.Get(), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ReadFailure(Name, errno);
    }
}

}  // namespace kel
