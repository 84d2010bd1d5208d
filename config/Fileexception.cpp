// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fileexception.h"

#include "platform/Localetext.h"
#include "sjis/Sjiscodec.h"

namespace kel {

std::string SjisMessage(const TFileMessage& message)
{
    return Utf8ToReadableSjis(message.Before.GetBytes()) + SjisFileName(message.FileName) +
           Utf8ToReadableSjis(message.After.GetBytes());
}

std::string SjisFileName(const std::string& fileName)
{
    return IsValidUtf8(fileName) ? Utf8ToReadableSjis(fileName) : SjisToReadableSjis(fileName);
}

std::string SjisOf(const TUtf8Text& text)
{
    return Utf8ToReadableSjis(text.GetBytes());
}

Exception FileException(TFileOperation operation, const std::string& fileName, const TFileStatus& status)
{
    const bool read = operation == TFileOperation::Read;
    TErrorKind kind = read ? TErrorKind::ReadError : TErrorKind::WriteError;
    switch (status.GetError()) {
    case TFileError::NotFound:
        kind = TErrorKind::FileNotFound;
        break;
    case TFileError::ReadOnly:
    case TFileError::Permission:
        kind = TErrorKind::Permission;
        break;
    case TFileError::InUse:
        kind = TErrorKind::InUse;
        break;
    default:
        break;
    }
    return Exception(kind, SjisMessage(FileFailureMessage(operation, fileName, status)), fileName);
}

TFileContent ReadIfThere(TFileSystem& files, const std::string& fileName)
{
    TFileContent content;
    const TFileStatus read = files.Read(fileName, content);
    if (read.GetError() == TFileError::NotFound)
        return {};
    if (!read.IsOk())
        throw FileException(TFileOperation::Read, fileName, read);
    return content;
}

void ReplaceWhole(TFileSystem& files, const std::string& fileName, std::string_view bytes, const TFileStamp* expected,
                  TFileStamp* written)
{
    if (const TFileStatus replaced = files.Replace(fileName, bytes, expected, written); !replaced.IsOk())
        throw FileException(TFileOperation::Write, fileName, replaced);
}

std::string SjisMessageOf(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&error))
        return ours->GetMessage();
    return Utf8ToReadableSjis(LocaleTextToUtf8(error.what()));
}

}  // namespace kel
