#include "Filemsg.h"

#include "Sjiscodec.h"
#include "Sysutils.h"

#include <iconv.h>
#include <langinfo.h>

#include <cstring>

namespace kel {

std::string FileMessage(std::string_view beforeUtf8, const std::string& fileName,
                        std::string_view afterUtf8, std::string_view reason)
{
    std::string message = Sjis(beforeUtf8) + FileNameForMessage(fileName) + Sjis(afterUtf8);
    if (!reason.empty())
        message.append(Sjis("（")).append(reason).append(Sjis("）"));
    return message;
}

std::string FileNameForMessage(const std::string& fileName)
{
    return IsValidUtf8(fileName) ? Utf8ToReadableSjis(fileName) : SjisToReadableSjis(fileName);
}

std::string LocaleTextToSjis(std::string_view text)
{
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968")
        return Utf8ToReadableSjis(text);
    // Messages are rare: a converter of their own is cheap enough.
    const iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Utf8ToReadableSjis(text);
    std::string utf8(text.size() * 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    const bool converted = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!converted)
        return Utf8ToReadableSjis(text);
    utf8.resize(utf8.size() - outLeft);
    return Utf8ToReadableSjis(utf8);
}

std::string SystemReason(int error)
{
    return LocaleTextToSjis(std::strerror(error));
}

std::string ReadErrorMessage(const std::string& fileName, int error)
{
    return FileMessage("ファイル '", fileName, "' を読み込めませんでした。", SystemReason(error));
}

std::string WriteErrorMessage(const std::string& fileName, int error)
{
    return FileMessage("ファイル '", fileName, "' に書き込めませんでした。", SystemReason(error));
}

std::string NotRegularReadMessage(const std::string& fileName)
{
    return FileMessage("ファイル '", fileName, "' を読み込めませんでした。",
                       Sjis("通常のファイルではありません"));
}

std::string NotRegularWriteMessage(const std::string& fileName)
{
    return FileMessage("ファイル '", fileName, "' に書き込めませんでした。",
                       Sjis("通常のファイルではありません"));
}

std::string WriteProtectedMessage(const std::string& fileName, int error)
{
    return FileMessage("ファイル '", fileName, "' は書き込みが許されていないため、置き換えませんでした。",
                       SystemReason(error));
}

}  // namespace kel
