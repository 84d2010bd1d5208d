// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sjistext.h"

#include "sjis/Sjiscodec.h"

namespace kel {

QString FromSjis(const std::string& bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(SjisToUtf16(bytes, reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

std::optional<std::string> ToSjis(const QString& text)
{
    return Utf8ToSjis(text.toStdString());
}

}  // namespace kel
