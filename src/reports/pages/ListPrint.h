#pragma once

#include "reports/ReportDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>

class PrintService;
class QWidget;

// A titled list of text lines printed on the "Riepilogo dati" template: landscape pages of
// monospaced lines under a title bar, with the printing date at the end.
ReportDocument prepareList(const QString &title, const QStringList &lines,
                           const QDate &today = QDate::currentDate());

// Prepares the list and hands it to the print dialog; a cancel prints nothing.
void printList(PrintService &printer, QWidget *parent, const QString &title,
               const QStringList &lines);
