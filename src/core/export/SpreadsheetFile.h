#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A table written as a worksheet: one HTML table with the spreadsheet programs' own
// extensions in its head, in Windows-1252, all on a single line. Spreadsheet programs open
// it as a sheet of their own.
namespace SpreadsheetFile {

struct HeaderCell
{
    QString text;
    int width;
};

// The whole file: the header row, then one row per entry of `rows`, each cell trimmed and
// escaped.
QByteArray build(QStringView sheetName, const QList<HeaderCell> &header,
                 const QList<QStringList> &rows);

// A cell's text as the file holds it: &, < and > as entity references, so no text can break
// the table, and characters that Windows-1252 lacks as numeric references, so none is lost.
QString escaped(QStringView text);

} // namespace SpreadsheetFile
