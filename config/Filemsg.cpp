// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filemsg.h"

#include "sjis/Sjiscodec.h"
#include "Sysutils.h"

#include "platform/Localetext.h"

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
    return Utf8ToReadableSjis(LocaleTextToUtf8(text));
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

namespace {

std::string InUseMessage(const std::string& fileName, std::string_view failedUtf8)
{
    return FileMessage("ファイル '", fileName,
                       std::string("' は、ほかのプログラム（ゲームなど）が開いているため、")
                           .append(failedUtf8)
                           .append("そのプログラムを閉じてから、もう一度お試しください。"));
}

}  // namespace

std::string InUseReadMessage(const std::string& fileName)
{
    return InUseMessage(fileName, "読み込めませんでした。");
}

std::string InUseWriteMessage(const std::string& fileName)
{
    return InUseMessage(fileName, "書き込めませんでした。");
}

}  // namespace kel
