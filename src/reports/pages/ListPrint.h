#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A titled list of text lines printed on the "Riepilogo dati" template: landscape pages of
// monospaced lines under a title bar, with the printing date at the end.
ReportDocument prepareList(const QString &title, const QStringList &lines,
                           const QDate &today = QDate::currentDate());
