// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// EListError: the components' list error, raised by TEnumeratedFiles for an
// index outside the list.
//
// GetMessage() gives the text; what() gives it as Shift-JIS bytes, like every
// other error the application shows, a character without a Shift-JIS form as
// a \xHH escape.
//
// Example:
//
//     try {
//         finder->GetFiles().GetItems(index);
//     } catch (const EListError& e) {
//         qWarning() << e.GetMessage();
//     }
#pragma once

#include "components/Kelcomponents_export.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace kel::components {

class KELCOMPONENTS_EXPORT EListError : public std::exception {
public:
    explicit EListError(const QString& message);
    const char* what() const noexcept override { return Bytes.constData(); }
    const QString& GetMessage() const { return Message; }

private:
    QString Message;
    QByteArray Bytes;
};

}  // namespace kel::components
