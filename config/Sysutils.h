// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The small platform layer the configuration store stands on: the general
// exception and the kinds of error it tells, the integer conversion error,
// decimal text <-> integer, and the one conversion of our own UTF-8 source
// texts into Shift-JIS bytes.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace kel {

// What went wrong, for a caller that acts on it without reading the message.
// Every error the store raises names its kind:
enum class TErrorKind {
    Other,         // raised without a kind (the one-argument constructor)
    FileNotFound,  // the file, or for a save its folder, does not exist (ENOENT, ENOTDIR)
    Permission,    // the system refused (EACCES, EPERM, EROFS), a write-protected file among them
    ReadError,     // any other failed read; a folder, FIFO, device or socket where a file is read
    WriteError,    // any other failed write or replace (a full disk); no regular file where one is saved
    Format,        // the file's text breaks the format (a duplicate caption or value name, nesting too deep)
    // A call breaks the tree's rules or asks for what it does not hold: a
    // duplicate caption or name, Remove on a root, ReadInteger of a missing
    // value. EConvertError (a text that is not an integer) and EListError
    // (an index outside a list, a child not in it) are of this kind too:
    // catch them by class to tell them apart.
    Rule,
    // Another program (the game, a virus scanner) has the file open and
    // keeps us out (EBUSY): closing it, not a change of rights, is the fix.
    // Last, so the kinds before it keep their values.
    InUse,
};

// Carries one message: Shift-JIS bytes, shown to the user as they are. An
// error about a file carries the file's name as the caller gave it (bytes);
// an error of a file's text, the line (1-based) where it was read, 0 when
// there is none.
class KELCONFIG_EXPORT Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    Exception(TErrorKind kind, std::string message, std::string fileName = {}, std::int64_t line = 0)
        : Message(std::move(message)), FileName(std::move(fileName)), Line(line), Kind(kind)
    {
    }
    const char* what() const noexcept override { return Message.c_str(); }
    const std::string& GetMessage() const noexcept { return Message; }
    TErrorKind GetKind() const noexcept { return Kind; }
    const std::string& GetFileName() const noexcept { return FileName; }
    std::int64_t GetLine() const noexcept { return Line; }
    // The message in UTF-8; a byte that starts no Shift-JIS character shows
    // as a \xHH escape, as file names do in the store's messages.
    std::string GetUtf8Message() const;

private:
    // First, where code built before the kind existed reads it.
    std::string Message;
    std::string FileName;
    std::int64_t Line = 0;
    TErrorKind Kind = TErrorKind::Other;
};

// Text that is not a decimal integer; of kind Rule.
class KELCONFIG_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
    explicit EConvertError(std::string message) : Exception(TErrorKind::Rule, std::move(message)) {}
};

// Converts text written in this source as UTF-8 into code page 932 bytes,
// through the one converter (sjis/Sjiscodec.h). Only for our own fixed texts,
// which all have a Shift-JIS form: one without raises std::logic_error.
KELCONFIG_EXPORT std::string Sjis(std::string_view utf8);

// Strict decimal conversion: an optional minus sign and one or more digits,
// within the signed 32-bit range. Anything else raises EConvertError.
KELCONFIG_EXPORT std::int32_t StrToInt(const std::string& text);
KELCONFIG_EXPORT bool TryStrToInt(const std::string& text, std::int32_t& value);
KELCONFIG_EXPORT std::string IntToStr(std::int64_t value);

}  // namespace kel
