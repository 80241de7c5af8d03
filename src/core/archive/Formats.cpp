/*
 * Sets the program's display formats. install makes an Italian locale without grouping the process
 * default, and the helpers apply fixed patterns whatever the system settings say.
 */
#include "core/archive/Formats.h"

#include <QLocale>

namespace Formats {

void install()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

QString shortDate(const QDate &date)
{
    return date.toString(u"dd/MM/yyyy");
}

QString time(const QTime &time)
{
    return time.toString(u"hh:mm:ss");
}

QString decimal(double value, int places)
{
    // QString::number ignores the locale, so the point is swapped for a comma: 3.5 with 2 places
    // gives "3,50".
    return QString::number(value, 'f', places).replace(u'.', u',');
}

} // namespace Formats
