#include "Kelerrors.h"

#include <QStringEncoder>

namespace kel::components {

EListError::EListError(const QString& message) : Message(message)
{
    QStringEncoder encoder("windows-31j");
    Bytes = encoder.isValid() ? QByteArray(encoder(message)) : message.toLocal8Bit();
}

}  // namespace kel::components
