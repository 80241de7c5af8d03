// The tool's JSON: any input parses or is refused without harm, and any text written by the
// dump's writer parses back as the same text.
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
    object.addText(u"Nome", text);
    object.addNumber(u"numero", qint64(size));
    object.finish();
    const QJsonDocument back = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError || back.object().value(u"Nome").toString() != text)
        std::abort();
    return 0;
}
