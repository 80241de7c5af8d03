/*
 * Converts lengths of time between ISO 8601 text, Italian words and whole seconds. Both parsers
 * add up each number times its unit's seconds as a double, with a comma or a dot as decimal mark.
 * They pass the total to seconds(), which rounds it and refuses negative, non-finite or too-long
 * totals. The writers split the seconds with integer division.
 */
#include "core/exchange/Duration.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace Duration {

namespace {

constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = 24 * Hour;
// Anything longer is no cooking time but a typing error; it is refused rather than overflowed.
constexpr double Longest = 1000.0 * 365 * Day;

double number(QStringView text)
{
    QString dot = text.toString();
    dot.replace(u',', u'.');
    return dot.toDouble();
}

std::optional<qint64> seconds(double total)
{
    if (!std::isfinite(total) || total < 0 || total > Longest)
        return std::nullopt;
    return qint64(std::llround(total));
}

QString counted(qint64 count, const char16_t *one, const char16_t *many)
{
    return QString::number(count) + u' ' + QString::fromUtf16(count == 1 ? one : many);
}

// "a", "a e b", "a, b e c".
QString joinedItalian(const QStringList &parts)
{
    if (parts.size() < 2)
        return parts.value(0);
    return parts.first(parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           parts.last();
}

struct Unit
{
    const char16_t *pattern;
    qint64 seconds;
};

// Longer words first, so that "ore" is not read as "o" followed by something else.
constexpr Unit ItalianUnits[] = {
    {u"giorni|giorno|gg|g", Day},
    {u"ore|ora|h", Hour},
    {u"minuti|minuto|min|m|'", Minute},
    {u"secondi|secondo|sec|s|\"", 1},
};

} // namespace

std::optional<qint64> fromIso(QStringView text)
{
    static const QRegularExpression iso(
        QStringLiteral("^P(?:([\\d.,]+)Y)?(?:([\\d.,]+)M)?(?:([\\d.,]+)W)?(?:([\\d.,]+)D)?"
                       "(?:T(?:([\\d.,]+)H)?(?:([\\d.,]+)M)?(?:([\\d.,]+)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed().toString();
    const QRegularExpressionMatch match = iso.match(trimmed);
    // Every part of the pattern is optional, so "P", "PT" and "P1DT" match it; the size and
    // trailing-T tests refuse them.
    if (!match.hasMatch() || trimmed.size() < 3 || trimmed.endsWith(u'T', Qt::CaseInsensitive))
        return std::nullopt;
    // One factor per capture group, in pattern order; a month counts as 30 days, so "P1M" gives
    // 2592000.
    constexpr double Scale[] = {365.0 * Day, 30.0 * Day, 7.0 * Day, Day, Hour, Minute, 1};
    double total = 0;
    for (int group = 1; group <= 7; ++group) {
        const QStringView part = match.capturedView(group);
        if (!part.isEmpty())
            total += number(part) * Scale[group - 1];
    }
    return seconds(total);
}

QString toIso(qint64 seconds)
{
    QString out = QStringLiteral("PT");
    // Hours are not folded into days: 90000 seconds give "PT25H".
    if (seconds >= Hour)
        out += QString::number(seconds / Hour) + u'H';
    // Zero gives "PT0M"; otherwise minutes appear only when nonzero, so 3605 gives "PT1H5S".
    if (seconds % Hour >= Minute || seconds == 0)
        out += QString::number(seconds % Hour / Minute) + u'M';
    if (seconds % Minute)
        out += QString::number(seconds % Minute) + u'S';
    return out;
}

QString toItalian(qint64 seconds)
{
    if (seconds > 0 && seconds < Minute)
        return counted(seconds, u"secondo", u"secondi");
    // Rounds to the nearest minute, halves up: 89 seconds give 1 minute, 90 give 2.
    const qint64 minutes = (seconds + Minute / 2) / Minute;
    QStringList parts;
    if (minutes >= Day / Minute)
        parts << counted(minutes / (Day / Minute), u"giorno", u"giorni");
    if (minutes % (Day / Minute) >= 60)
        parts << counted(minutes % (Day / Minute) / 60, u"ora", u"ore");
    // So that 0 gives "0 minuti" and 3600 gives "1 ora", not "1 ora e 0 minuti".
    if (minutes % 60 || parts.isEmpty())
        parts << counted(minutes % 60, u"minuto", u"minuti");
    return joinedItalian(parts);
}

std::optional<qint64> fromItalian(QStringView text)
{
    // Each unit's words get a capture group of their own, numbered from 2 after the number's group
    // 1; the loop below finds the unit by the group that matched.
    static const QRegularExpression part = [] {
        QStringList units;
        for (const Unit &unit : ItalianUnits)
            units << QStringLiteral("(%1)").arg(QString::fromUtf16(unit.pattern));
        return QRegularExpression(
            QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*(?:%1)(?![a-z])").arg(units.join(u'|')),
            QRegularExpression::CaseInsensitiveOption);
    }();
    static const QRegularExpression glue(QStringLiteral("^(?:\\s|,|\\.|\\be\\b)*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    double total = 0;
    qsizetype at = 0;
    bool any = false;
    QRegularExpressionMatchIterator it = part.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Before each match, and after the last, only blanks, commas, dots and the word "e" may
        // stand; anything else refuses the whole text.
        if (!glue.match(text.sliced(at, match.capturedStart() - at)).hasMatch())
            return std::nullopt;
        for (int unit = 0; unit < int(std::size(ItalianUnits)); ++unit) {
            if (match.capturedLength(unit + 2) > 0)
                total += number(match.capturedView(1)) * ItalianUnits[unit].seconds;
        }
        at = match.capturedEnd();
        any = true;
    }
    // A text with no number and unit at all gives nothing.
    if (!any || !glue.match(text.sliced(at)).hasMatch())
        return std::nullopt;
    return seconds(total);
}

} // namespace Duration
