#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The program's own formats of dates, times and decimals, whatever the system's
// regional settings say.
namespace Formats {

// Makes the formats the process default: Italian conventions (decimal comma) for every
// QLocale built without arguments. Called once at start-up.
void install();

QString shortDate(const QDate &date);      // dd/mm/yyyy
QString time(const QTime &time);           // hh:mm:ss
QString decimal(double value, int places); // decimal comma, no grouping

} // namespace Formats
