// The small platform layer the configuration store stands on: the general
// exception, the integer conversion error, decimal text <-> integer, and the
// one conversion of our own UTF-8 source texts into Shift-JIS bytes.
#pragma once

#include "config/Kelconfig_export.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace kel {

// Carries one message: Shift-JIS bytes, shown to the user as they are.
class KELCONFIG_EXPORT Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    const std::string& GetMessage() const noexcept { return Message; }

private:
    std::string Message;
};

class KELCONFIG_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Converts text written in this source as UTF-8 into code page 932 bytes,
// through the one converter (Sjiscodec.h). Only for our own fixed texts,
// which all have a Shift-JIS form: one without raises std::logic_error.
KELCONFIG_EXPORT std::string Sjis(std::string_view utf8);

// Strict decimal conversion: an optional minus sign and one or more digits,
// within the signed 32-bit range. Anything else raises EConvertError.
KELCONFIG_EXPORT std::int32_t StrToInt(const std::string& text);
KELCONFIG_EXPORT bool TryStrToInt(const std::string& text, std::int32_t& value);
KELCONFIG_EXPORT std::string IntToStr(std::int64_t value);

}  // namespace kel
