#include "Kelerrors.h"

#include "config/Sjiscodec.h"

namespace kel::components {

EListError::EListError(const QString& message) : Message(message)
{
    const std::string utf8 = message.toStdString();
    Bytes = QByteArray::fromStdString(Utf8ToSjis(utf8).value_or(Utf8ToReadableSjis(utf8)));
}

}  // namespace kel::components
