#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Lengths of time as recipe data writes them (ISO 8601, "PT1H30M") and as a cook reads them
// on a card ("1 ora e 30 minuti"). Counted in whole seconds.
namespace Duration {

// "PT1H30M", "P1DT2H", "PT90M", "PT0.5H", "P0Y0M0DT0H45M0.000S"; nothing for anything else.
std::optional<qint64> fromIso(QStringView text);
// "PT1H30M"; "PT0M" for no time at all.
QString toIso(qint64 seconds);

// Days, hours and minutes in words: "1 ora e 30 minuti", "2 giorni, 3 ore e 5 minuti";
// seconds only for what is shorter than a minute.
QString toItalian(qint64 seconds);
// The words of toItalian(), and the short forms cooks type ("1 h 30 min", "45'"); nothing
// for a text that holds anything else.
std::optional<qint64> fromItalian(QStringView text);

} // namespace Duration
