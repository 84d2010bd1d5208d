// The one boundary between the layer's UTF-8 names and Windows' wide ones,
// and between the system's error codes and errno.
#pragma once

#include <string>
#include <string_view>

namespace kel::windows {

// The wide form of a UTF-8 name, slashes turned to backslashes; a name
// too long for the plain calls gets the \\?\ form. False, with errno
// EILSEQ, for bytes that are not UTF-8.
bool WidePath(std::string_view utf8, std::wstring& wide);
// The same, always as a full path (wine's ReplaceFileW takes no other).
bool FullWidePath(std::string_view utf8, std::wstring& wide);
// UTF-8 of a wide string; a lone surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view wide);
// Sets errno from GetLastError(); returns -1 for the caller to pass on.
int FailFromSystem();
int ErrnoOf(unsigned long systemError);

}  // namespace kel::windows
