// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelerrors.h"

#include "sjis/Sjiscodec.h"

namespace kel::components {

EListError::EListError(const QString& message) : Message(message)
{
    // Exactly the Shift-JIS form where there is one; other characters as \xHH.
    Bytes = QByteArray::fromStdString(Utf8ToReadableSjis(message.toStdString()));
}

}  // namespace kel::components
