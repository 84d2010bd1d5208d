// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fileerrors.h"

#include "Filemsg.h"

#include <cerrno>

namespace kel {

namespace {

// The kinds a read and a write share; otherwise for every other reason.
TErrorKind KindOf(int error, TErrorKind otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:  // a part of the path is a file: nothing can be found under it
        return TErrorKind::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return TErrorKind::Permission;
    case EBUSY:  // the Windows layer's word for a file another program holds
        return TErrorKind::InUse;
    default:
        return otherwise;
    }
}

// A file another program holds has one message whatever step met the
// holder; any other failure, message.
Exception Failure(const std::string& fileName, int error, TErrorKind otherwise, std::string (*inUse)(const std::string&),
                  std::string message)
{
    const TErrorKind kind = KindOf(error, otherwise);
    return Exception(kind, kind == TErrorKind::InUse ? inUse(fileName) : std::move(message), fileName);
}

}  // namespace

Exception ReadFailure(const std::string& fileName, int error)
{
    return Failure(fileName, error, TErrorKind::ReadError, InUseReadMessage, ReadErrorMessage(fileName, error));
}

Exception WriteFailure(const std::string& fileName, int error)
{
    return Failure(fileName, error, TErrorKind::WriteError, InUseWriteMessage, WriteErrorMessage(fileName, error));
}

Exception NotRegularReadFailure(const std::string& fileName)
{
    return Exception(TErrorKind::ReadError, NotRegularReadMessage(fileName), fileName);
}

Exception NotRegularWriteFailure(const std::string& fileName)
{
    return Exception(TErrorKind::WriteError, NotRegularWriteMessage(fileName), fileName);
}

Exception WriteProtectedFailure(const std::string& fileName, int error)
{
    return Failure(fileName, error, TErrorKind::WriteError, InUseWriteMessage,
                   WriteProtectedMessage(fileName, error));
}

}  // namespace kel
