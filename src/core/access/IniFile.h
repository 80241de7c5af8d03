#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A small INI reader and writer that changes only the one value it is asked to set:
// every other line (sections, keys, comments, blank lines, line endings) stays byte for
// byte as it was. Section and key names compare without regard to ASCII case.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QByteArray &content);

    // A missing file reads as an empty one; a file that exists but cannot be read raises
    // IoError, so that a later save never replaces content it could not see.
    static IniFile load(const QString &path);

    QString value(QStringView section, QStringView key, const QString &fallback = {}) const;
    void setValue(QStringView section, QStringView key, const QString &value);

    QByteArray content() const;
    // Writes the whole file atomically: on failure the previous file is left intact.
    void save(const QString &path) const;

private:
    struct Line
    {
        QByteArray text;
        QByteArray end; // "\r\n", "\n", or empty for a last line without one
    };
    qsizetype findSection(QStringView section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, QStringView key) const;
    QByteArray newLineEnding() const;

    QList<Line> m_lines;
};
