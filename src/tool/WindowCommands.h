#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct ArchiveKind;

// The commands that do what the search, summary and export windows do, through the same core
// code, so that they print the same lines and write the same bytes.
namespace Commands {

// (record field name, text) as typed into the search window's boxes.
using Criteria = QList<QPair<QString, QString>>;

// The result lines of the cards matching every criterion, in list order, then the count line.
int search(const QString &folder, const ArchiveKind &kind, const Criteria &criteria);
// The lines of the flagged cards' summary, in list order.
int flagged(const QString &folder, const ArchiveKind &kind);
// The spreadsheet file of the whole archive, as the export window writes it.
int exportSpreadsheet(const QString &folder, const ArchiveKind &kind, const QString &out);
// Recipe card `number` (from 1) as the RTF document of the RTF export window.
int exportRtf(const QString &folder, qint64 number, const QString &out);

} // namespace Commands
