#include "Localetext.h"

#include "Widepath_windows.h"

#include <windows.h>

namespace kel {

// The C library's messages come in the ANSI code page (932 on a Japanese
// Windows).
std::string LocaleTextToUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const auto length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size <= 0)
        return std::string(text);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size);
    return windows::Utf8Of(wide);
}

}  // namespace kel
