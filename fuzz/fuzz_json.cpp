// The tool's JSON: any input parses or is refused without harm, any text written by the
// dump's writer parses back as the same text, and a card's Windows-1252 bytes come out as
// their decoded text does.
#include "core/archive/Cp1252.h"
#include "tool/Json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error;
    (void)QJsonDocument::fromJson(input, &error);

    const QString text = QString::fromUtf8(input);
    QByteArray out;
    Json::ObjectWriter object(out, 0);
    object.addText(Json::Key(u"Nome"), text);
    object.addNumber(Json::Key(u"numero"), qint64(size));
    object.finish();
    const QJsonDocument back = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError || back.object().value(u"Nome").toString() != text)
        std::abort();

    QByteArray raw, decoded;
    Json::appendCp1252String(raw, input);
    Json::appendString(decoded, Cp1252::decode(input));
    if (raw != decoded)
        std::abort();
    return 0;
}
