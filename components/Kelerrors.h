// The components' list error; what() gives the message as Shift-JIS bytes,
// like every other error the application shows.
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
