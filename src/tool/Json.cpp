#include "tool/Json.h"

#include "core/archive/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>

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

namespace {

// A byte's JSON form, quotes left out: at most six bytes (\u0000), kept in eight so that a
// copy of it is one move.
struct Escape
{
    std::array<char, 8> bytes{};
    qsizetype size = 0;
};

// Each byte of Windows-1252 in JSON, made once by the general routine.
const std::array<Escape, 256> &cp1252Escapes()
{
    static const std::array<Escape, 256> table = [] {
        std::array<Escape, 256> escapes;
        for (int byte = 0; byte < 256; ++byte) {
            QByteArray quoted;
            const char one = char(byte);
            appendString(quoted, Cp1252::decode(QByteArrayView(&one, 1)));
            const QByteArrayView inner = QByteArrayView(quoted).sliced(1, quoted.size() - 2);
            Q_ASSERT(inner.size() <= 6);
            std::copy(inner.begin(), inner.end(), escapes[size_t(byte)].bytes.begin());
            escapes[size_t(byte)].size = inner.size();
        }
        return escapes;
    }();
    return table;
}

} // namespace

void appendCp1252String(QByteArray &out, QByteArrayView text)
{
    const std::array<Escape, 256> &escapes = cp1252Escapes();
    // Written in place into room for the longest form of every byte (and one whole escape
    // more), then cut to what was written.
    const qsizetype start = out.size();
    out.resize(start + 2 + 6 * text.size() + qsizetype(sizeof(Escape::bytes)));
    char *const begin = out.data() + start;
    char *o = begin;
    *o++ = '"';
    // Printable ASCII but the quote and the backslash stands for itself: runs of it are
    // copied whole.
    const char *run = text.data();
    const char *const end = text.data() + text.size();
    for (const char *at = run; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            continue;
        o = std::copy(run, at, o);
        const Escape &escape = escapes[byte];
        std::memcpy(o, escape.bytes.data(), sizeof escape.bytes);
        o += escape.size;
        run = at + 1;
    }
    o = std::copy(run, end, o);
    *o++ = '"';
    out.resize(start + (o - begin));
}

Key::Key(QStringView name)
{
    appendString(m_quoted, name);
}

void appendIndent(QByteArray &out, int depth)
{
    out.append(qsizetype(2) * depth, ' ');
}

ObjectWriter::ObjectWriter(QByteArray &out, int depth) : m_out(&out), m_depth(depth)
{
    *m_out += '{';
}

void ObjectWriter::beginMember(const Key &key)
{
    *m_out += m_empty ? "\n" : ",\n";
    m_empty = false;
    appendIndent(*m_out, m_depth + 1);
    *m_out += key.quoted();
    *m_out += ": ";
}

void ObjectWriter::addNumber(const Key &key, qint64 number)
{
    beginMember(key);
    *m_out += QByteArray::number(number);
}

void ObjectWriter::addText(const Key &key, QStringView text)
{
    beginMember(key);
    appendString(*m_out, text);
}

void ObjectWriter::addText(const Key &key, QByteArrayView cp1252Text)
{
    beginMember(key);
    appendCp1252String(*m_out, cp1252Text);
}

void ObjectWriter::addFlag(const Key &key, std::optional<bool> flag)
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
