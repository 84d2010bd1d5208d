// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filemessage.h"

namespace kel {

// Builds the Japanese sentence that reports a failed read or write. FileFailureMessage picks the
// wording from the error and the operation, and FileMessage assembles it, joining the reason to
// the words after the name and leaving the name's bytes untouched.
TFileMessage FileMessage(std::string_view before, std::string fileName, std::string_view after, const TUtf8Text& reason)
{
    TUtf8Text rest{std::string(after)};
    if (!reason.IsEmpty())
        rest += TUtf8Text("（") + reason + TUtf8Text("）");
    return TFileMessage{TUtf8Text(std::string(before)), std::move(fileName), std::move(rest)};
}

TFileMessage FileFailureMessage(TFileOperation operation, const std::string& fileName, const TFileStatus& status)
{
    const bool read = operation == TFileOperation::Read;
    const std::string_view failed = read ? "読み込めませんでした。" : "書き込めませんでした。";
    switch (status.GetError()) {
    case TFileError::InUse:
        // The status's reason is left out: the sentence already gives the cause and the remedy.
        return FileMessage("ファイル '", fileName,
                           std::string("' は、ほかのプログラム（ゲームなど）が開いているため、")
                               .append(failed)
                               .append("そのプログラムを閉じてから、もう一度お試しください。"));
    case TFileError::ReadOnly:
        // Only a write is answered here; a read with this error gets the general message below.
        if (!read)
            return FileMessage("ファイル '", fileName, "' は書き込みが許されていないため、置き換えませんでした。",
                               status.GetReason());
        break;
    default:
        break;
    }
    return FileMessage("ファイル '", fileName, read ? "' を読み込めませんでした。" : "' に書き込めませんでした。",
                       status.GetReason());
}

}  // namespace kel
