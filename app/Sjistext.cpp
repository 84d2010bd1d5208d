#include "Sjistext.h"

#include "config/Jctype.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kel {

namespace {
constexpr const char* CodePage932 = "windows-31j";
}

QString FromSjis(const std::string& bytes)
{
    QStringDecoder decoder(CodePage932, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder swallows a lead byte left open at the end; show that it was there.
    bool afterLead = false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        afterLead = afterLead ? false : IsLeadByte(b);
    }
    if (afterLead)
        text += QChar(QChar::ReplacementCharacter);
    return text;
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
