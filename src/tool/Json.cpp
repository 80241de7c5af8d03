#include "tool/Json.h"

#include "core/archive/Cp1252.h"

#include <array>

namespace Json {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void appendControl(QByteArray &out, uchar code)
{
    const char escape[] = {'\\', 'u', '0', '0', HexDigits[code >> 4], HexDigits[code & 0x0F]};
    out.append(escape, sizeof escape);
}

} // namespace

void appendString(QByteArray &out, QStringView text)
{
    // Qt's converter is fast and turns half a surrogate pair into valid UTF-8; escaping then
    // works on bytes, copying the runs between escapes whole.
    const QByteArray utf8 = text.toUtf8();
    const char *data = utf8.constData();
    const qsizetype size = utf8.size();
    out += '"';
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = uchar(data[i]);
        // U+0080 to U+009F, the second set of control characters, are C2 80 to C2 9F.
        const bool highControl = byte == 0xC2 && i + 1 < size && uchar(data[i + 1]) <= 0x9F;
        if (byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\' && !highControl)
            continue;
        out.append(data + run, i - run);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
        } else if (highControl) {
            appendControl(out, uchar(data[++i]));
        } else {
            appendControl(out, byte);
        }
        run = i + 1;
    }
    out.append(data + run, size - run);
    out += '"';
}

void appendCp1252String(QByteArray &out, QByteArrayView text)
{
    // Each byte's JSON form, quotes left out, made once by the general routine.
    static const std::array<QByteArray, 256> Escaped = [] {
        std::array<QByteArray, 256> table;
        for (int byte = 0; byte < 256; ++byte) {
            QByteArray quoted;
            const char one = char(byte);
            appendString(quoted, Cp1252::decode(QByteArrayView(&one, 1)));
            table[byte] = quoted.mid(1, quoted.size() - 2);
        }
        return table;
    }();
    out += '"';
    // Printable ASCII but the quote and the backslash stands for itself: runs of it are
    // copied whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            continue;
        out.append(text.data() + run, i - run);
        out += Escaped[byte];
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void appendIndent(QByteArray &out, int depth)
{
    out.append(qsizetype(2) * depth, ' ');
}

ObjectWriter::ObjectWriter(QByteArray &out, int depth) : m_out(&out), m_depth(depth)
{
    *m_out += '{';
}

void ObjectWriter::beginMember(QStringView key)
{
    *m_out += m_empty ? "\n" : ",\n";
    m_empty = false;
    appendIndent(*m_out, m_depth + 1);
    appendString(*m_out, key);
    *m_out += ": ";
}

void ObjectWriter::addNumber(QStringView key, qint64 number)
{
    beginMember(key);
    *m_out += QByteArray::number(number);
}

void ObjectWriter::addText(QStringView key, QStringView text)
{
    beginMember(key);
    appendString(*m_out, text);
}

void ObjectWriter::addText(QStringView key, QByteArrayView cp1252Text)
{
    beginMember(key);
    appendCp1252String(*m_out, cp1252Text);
}

void ObjectWriter::addFlag(QStringView key, std::optional<bool> flag)
{
    beginMember(key);
    *m_out += !flag ? "null" : *flag ? "true" : "false";
}

void ObjectWriter::finish()
{
    if (!m_empty) {
        *m_out += '\n';
        appendIndent(*m_out, m_depth);
    }
    *m_out += '}';
}

} // namespace Json
