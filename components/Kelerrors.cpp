#include "Kelerrors.h"

#include "config/Sjiscodec.h"

namespace kel::components {

EListError::EListError(const QString& message) : Message(message)
{
    // Exactly the Shift-JIS form where there is one; other characters as \xHH.
    Bytes = QByteArray::fromStdString(Utf8ToReadableSjis(message.toStdString()));
}

}  // namespace kel::components
