#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

// Writing JSON by hand: QJsonObject sorts its keys, and a card must keep its fields in
// record order. Output is UTF-8, indented by two spaces per level.
namespace Json {

// Appends `text` as a JSON string: quotes and backslashes escaped, control characters as
// \uXXXX, everything else as UTF-8.
void appendString(QByteArray &out, QStringView text);

// The same for a text in Windows-1252, escaped byte by byte from a table: the bytes come out
// as appendString gives their decoded text.
void appendCp1252String(QByteArray &out, QByteArrayView text);

// A member's name, quoted and escaped once for every object that holds it.
class Key
{
public:
    explicit Key(QStringView name);
    QByteArrayView quoted() const { return m_quoted; }

private:
    QByteArray m_quoted;
};

// Appends the indentation of nesting level `depth`.
void appendIndent(QByteArray &out, int depth);

// One object of scalar members at nesting level `depth`, written in the order they come.
// The caller has already placed the indentation of the opening brace.
class ObjectWriter
{
public:
    ObjectWriter(QByteArray &out, int depth);

    void addNumber(const Key &key, qint64 number);
    void addText(const Key &key, QStringView text);
    void addText(const Key &key, QByteArrayView cp1252Text);
    // true, false, or null for nothing.
    void addFlag(const Key &key, std::optional<bool> flag);

    // Closes the object; nothing may be added afterwards.
    void finish();

private:
    void beginMember(const Key &key);

    QByteArray *m_out;
    int m_depth;
    bool m_empty = true;
};

} // namespace Json
