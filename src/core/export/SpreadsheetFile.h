#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QIODevice;

// A table written as a worksheet: one HTML table with the spreadsheet programs' own
// extensions in its head, in Windows-1252, all on a single line. Spreadsheet programs open
// it as a sheet of their own.
namespace SpreadsheetFile {

struct HeaderCell
{
    QString text;
    int width;
};

// Writes the file piece by piece to a device, a buffer's worth at a time, so a large archive
// never stands in memory as one text.
class Writer
{
public:
    // Writes everything up to the header row, included.
    Writer(QIODevice &out, QStringView sheetName, const QList<HeaderCell> &header);
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void beginRow();
    // A cell as the archive holds it: trimmed Windows-1252 bytes, escaped where they lie.
    void cell(QByteArrayView trimmedBytes);
    // A cell as a text: trimmed, escaped, encoded.
    void cell(QStringView text);
    void endRow();
    // Closes the table and writes what is left; false when any write failed.
    bool finish();

private:
    void put(QByteArrayView bytes);
    void put(QStringView text);

    QIODevice *m_out;
    QByteArray m_buffer;
    bool m_ok = true;
};

// The whole file: the header row, then one row per entry of `rows`, each cell trimmed and
// escaped.
QByteArray build(QStringView sheetName, const QList<HeaderCell> &header,
                 const QList<QStringList> &rows);

// A cell's text as the file holds it: &, < and > as entity references, so no text can break
// the table, and characters that Windows-1252 lacks as numeric references, so none is lost.
QString escaped(QStringView text);

} // namespace SpreadsheetFile
