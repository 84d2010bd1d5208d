// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the file system's outcomes (platform/Filesystem.h) become the
// store's errors: a message in Shift-JIS, its kind, and the name of the file
// as the caller gave it. Every text is converted here once: our words and
// the system's reasons from UTF-8, a file's name by the converter's one rule
// for what a name shows (sjis/Sjiscodec.h).
#pragma once

#include "Sysutils.h"

#include "platform/Filemessage.h"

#include <exception>
#include <string>
#include <string_view>

namespace kel {

// A message about a file, in Shift-JIS; whatever has no Shift-JIS form shows
// as \xHH escapes of its UTF-8 bytes.
std::string SjisMessage(const TFileMessage& message);

// A file's name as a message shows it, in Shift-JIS, whatever its bytes
// (UTF-8, Shift-JIS, Latin-1): what has no form shows as \xHH escapes.
std::string SjisFileName(const std::string& fileName);
// The platform's UTF-8 text in Shift-JIS, as SjisMessage converts it.
std::string SjisOf(const TUtf8Text& text);

// The error of a read or a write of fileName that failed with status: its
// message (FileFailureMessage) and its kind, FileNotFound, Permission (the
// file or its folder may not be read or written), InUse, or otherwise
// ReadError or WriteError (a full disk, no regular file, any other reason).
Exception FileException(TFileOperation operation, const std::string& fileName, const TFileStatus& status);

// The file whole; when nothing has that name, no bytes and a stamp that
// says so. Raises FileException for any other failure of the read.
TFileContent ReadIfThere(TFileSystem& files, const std::string& fileName);
// files.Replace, raising FileException when it fails.
void ReplaceWhole(TFileSystem& files, const std::string& fileName, std::string_view bytes,
                  const TFileStamp* expected = nullptr, TFileStamp* written = nullptr);

// The message of any error in Shift-JIS: the store's own as it is, any
// other's (the standard library's, in the locale's encoding) converted.
std::string SjisMessageOf(const std::exception& error);

}  // namespace kel
