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
    default:
        return otherwise;
    }
}

}  // namespace

Exception ReadFailure(const std::string& fileName, int error)
{
    return Exception(KindOf(error, TErrorKind::ReadError), ReadErrorMessage(fileName, error), fileName);
}

Exception WriteFailure(const std::string& fileName, int error)
{
    return Exception(KindOf(error, TErrorKind::WriteError), WriteErrorMessage(fileName, error), fileName);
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
    return Exception(KindOf(error, TErrorKind::WriteError), WriteProtectedMessage(fileName, error), fileName);
}

}  // namespace kel
