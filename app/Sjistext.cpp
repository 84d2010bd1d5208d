#include "Sjistext.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kel {

namespace {
constexpr const char* CodePage932 = "windows-31j";
}

QString FromSjis(const std::string& bytes)
{
    QStringDecoder decoder(CodePage932, QStringDecoder::Flag::Stateless);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> ToSjis(const QString& text)
{
    QStringEncoder encoder(CodePage932, QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    std::string result(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A character without a form comes back as a substitute: compare the way back.
    if (encoder.hasError() || FromSjis(result) != text)
        return std::nullopt;
    return result;
}

}  // namespace kel
