// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages about files: the one place where a file name or a system reason
// is spliced into the Shift-JIS text of a message. Both are converted first,
// so a message is Shift-JIS throughout:
// - a file name's bytes are read as UTF-8, or as Shift-JIS when they are
//   not valid UTF-8 (names from Japanese Windows archives);
// - a system reason is in the codeset of the C library's locale
//   (nl_langinfo(CODESET)), Japanese UTF-8 under LANG=ja_JP.UTF-8;
// and whatever has no Shift-JIS form shows as \xHH escapes of its bytes.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// before + the file name + after (our own texts, written here in UTF-8),
// then the reason (Shift-JIS) in Japanese brackets when one is given.
std::string FileMessage(std::string_view beforeUtf8, const std::string& fileName,
                        std::string_view afterUtf8, std::string_view reason = {});

// A file name as it appears in a message.
std::string FileNameForMessage(const std::string& fileName);
// Text in the locale's codeset, in Shift-JIS.
std::string LocaleTextToSjis(std::string_view text);
// The system's text for an errno value, in Shift-JIS.
std::string SystemReason(int error);

std::string ReadErrorMessage(const std::string& fileName, int error);
std::string WriteErrorMessage(const std::string& fileName, int error);
// A folder, FIFO, device or socket where a file should be.
std::string NotRegularReadMessage(const std::string& fileName);
std::string NotRegularWriteMessage(const std::string& fileName);
// A file the user could not have opened for writing is not replaced.
std::string WriteProtectedMessage(const std::string& fileName, int error);
// Another program has the file open: the user is told to close it, not
// sent looking for a problem with rights.
std::string InUseReadMessage(const std::string& fileName);
std::string InUseWriteMessage(const std::string& fileName);

}  // namespace kel
