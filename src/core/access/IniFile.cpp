/*
 * Reads and edits an INI file as a list of lines, each keeping its own text and line ending, so
 * content() writes back exactly the bytes it was given except the value that was set. Lookups scan
 * for the first header with a matching name, then within that section for the first key. A section
 * ends at the next header. setValue either rewrites the value in place, inserts a key into its
 * section, or appends a new section at the end. New lines reuse the file's first line ending.
 */
#include "core/access/IniFile.h"

#include "core/archive/IoError.h"
#include "core/files/FileKind.h"
#include "core/files/WholeFileWriter.h"

#include <QFile>

namespace {

QByteArray stripBom(const QByteArray &text)
{
    // The three-byte mark at the very start of a file is dropped, so a header on the first line
    // still matches.
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

// The name of a "[section]" line, or a null array when the line is no section header.
QByteArray sectionName(const QByteArray &line)
{
    const QByteArray text = stripBom(line).trimmed();
    if (!text.startsWith('['))
        return {};
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return {};
    // Whatever sits between the brackets is trimmed: "[ Accesso ]x" names "Accesso", and text
    // after the bracket is ignored.
    return text.mid(1, close - 1).trimmed();
}

bool isComment(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    return text.startsWith(';') || text.startsWith('#');
}

bool sameName(const QByteArray &stored, QStringView wanted)
{
    // The stored bytes are read as Latin-1, the same encoding that value and setValue use.
    return QString::fromLatin1(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

// Splits after each '\n' and keeps "\r\n" or "\n" as the line's end. "a\r\nb" gives {"a", "\r\n"}
// and {"b", ""}. A text ending in '\n' gets no empty last line, and empty content gives no lines
// at all.
IniFile::IniFile(const QByteArray &content)
{
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            m_lines.append({content.mid(start), {}});
            break;
        }
        // The check newline > start keeps an empty line from reading the byte before its own
        // start.
        const bool crlf = newline > start && content[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        m_lines.append({content.mid(start, textEnd - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
}

IniFile IniFile::load(const QString &path)
{
    const FileKind::Entry entry = FileKind::of(path);
    // A missing file is an empty INI, so a first save creates it.
    if (entry.kind == FileKind::Kind::Missing)
        return IniFile();
    // A pipe in the store's place would block the login window for good.
    if (entry.kind == FileKind::Kind::Other)
        throw IoError(QStringLiteral("Impossibile leggere il file %1: %2").arg(path, entry.reason));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(
            QStringLiteral("Impossibile leggere il file %1: %2").arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(
            QStringLiteral("Impossibile leggere il file %1: %2").arg(path, file.errorString()));
    return IniFile(content);
}

qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray name = sectionName(m_lines[i].text);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // Stops at the next header line, or at the line count when the section is the last one.
    while (i < m_lines.size() && sectionName(m_lines[i].text).isNull())
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, QStringView key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QByteArray &text = m_lines[i].text;
        const qsizetype equals = text.indexOf('=');
        // A line starting with '=' has no key, and comment lines never match even when they
        // contain '='.
        if (equals > 0 && !isComment(text) && sameName(text.left(equals).trimmed(), key))
            return i;
    }
    return -1;
}

QString IniFile::value(QStringView section, QStringView key, const QString &fallback) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return fallback;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return fallback;
    const QByteArray &text = m_lines[line].text;
    // The value is everything after the first '=', so later '=' signs belong to it.
    QByteArray value = text.mid(text.indexOf('=') + 1).trimmed();
    // A value in matching quotes is read without them, as the platform's reader does.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return QString::fromLatin1(value);
}

QByteArray IniFile::newLineEnding() const
{
    for (const Line &line : m_lines) {
        if (!line.end.isEmpty())
            return line.end;
    }
    // A file with no line endings at all, including an empty one, gets "\r\n".
    return "\r\n";
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    const QByteArray eol = newLineEnding();
    const QByteArray encodedValue = value.toLatin1();
    qsizetype header = findSection(section);
    if (header < 0) {
        // A last line without an ending is given one first, so the new header does not run onto
        // it.
        if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
            m_lines.last().end = eol;
        m_lines.append({'[' + section.toLatin1() + ']', eol});
        m_lines.append({key.toLatin1() + '=' + encodedValue, eol});
        return;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        QByteArray &text = m_lines[line].text;
        // Keeps the key and any spacing around '=' as written, and replaces only what follows.
        text = text.left(text.indexOf('=') + 1) + encodedValue;
        return;
    }
    // A new key goes after the section's last non-blank line.
    qsizetype at = sectionEnd(header);
    // Steps back over blank lines at the section's end. With header 0, "a=1" at 1, a blank at 2
    // and the next header at 3, the new key goes in at 2, and the blank line stays before the next
    // section.
    while (at > header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    // When the section has no lines, at - 1 is the header, which may then need an ending.
    if (m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = eol;
    m_lines.insert(at, {key.toLatin1() + '=' + encodedValue, eol});
}

QByteArray IniFile::content() const
{
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.text + line.end;
    return out;
}

void IniFile::save(const QString &path) const
{
    QString reason;
    // Errors come from the writer's reason text, and IoError is raised only after the whole-file
    // replace has failed.
    if (!WholeFileWriter::replace(path, content(), &reason))
        throw IoError(QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, reason));
}
