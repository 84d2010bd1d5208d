#include "Sjistext.h"

#include "config/Sjiscodec.h"

namespace kel {

QString FromSjis(const std::string& bytes)
{
    return QString::fromStdString(SjisToUtf8(bytes));
}

std::optional<std::string> ToSjis(const QString& text)
{
    return Utf8ToSjis(text.toStdString());
}

}  // namespace kel
