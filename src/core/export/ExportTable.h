#pragma once

#include "core/archive/Record.h"
#include "core/export/SpreadsheetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One column of an archive's export grid and, unless it is the record number, of its file.
struct ExportColumn
{
    QString name;   // colNome, ...
    QString header; // as the grid shows it
    int width;      // in the grid
    bool readOnly;  // in the grid; edits never reach the archive anyway
    int field;      // the record's field, or RecordNumber
    QString fileHeader;
    int fileWidth;
};

// How an archive becomes a grid of texts and the grid becomes a worksheet file: the one
// mechanism behind both export windows.
struct ExportTable
{
    static constexpr int RecordNumber = -1;

    const RecordFormat &format;
    QString fileName; // in the program folder
    QString sheetName;
    QList<ExportColumn> columns; // the first holds the record number and is not exported

    // The grid row of a card; `number` counts from 1.
    QStringList row(const Record &card, qint64 number) const;
    // The file of the grid's rows as they stand, edits included.
    QByteArray file(const QList<QStringList> &gridRows) const;
    // The file's header row: every column but the number.
    QList<SpreadsheetFile::HeaderCell> fileHeader() const;

    static const ExportTable &recipes();
    static const ExportTable &menus();
};
