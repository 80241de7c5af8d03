#include "core/export/SpreadsheetFile.h"

#include "core/archive/Cp1252.h"
#include "core/archive/TextRules.h"

#include <QStringBuilder>

namespace SpreadsheetFile {

namespace {

constexpr char16_t Opening[] =
    u"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    u"xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    u"xmlns=\"http://www.w3.org/TR/REC-html40\">"
    u"<head>"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    u"<!--[if gte mso 9]><xml>"
    u"<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>";

constexpr char16_t SheetOptions[] =
    u"<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    u"<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    u"<x:ProtectContents>False</x:ProtectContents>"
    u"<x:ProtectObjects>False</x:ProtectObjects>"
    u"<x:ProtectScenarios>False</x:ProtectScenarios>"
    u"</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
    u"</xml><![endif]--></head><body><table x:str>";

constexpr char16_t Closing[] = u"</table></body></html>";

bool inCodePage(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return true;
    const char32_t one[] = {ch};
    return Cp1252::encode(QString::fromUcs4(one, 1)) != "?";
}

} // namespace

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) {
        switch (ch) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        default:
            if (inCodePage(ch))
                out += QStringView(QString::fromUcs4(&ch, 1));
            else
                out += u"&#" % QString::number(quint32(ch)) % u';';
        }
    }
    return out;
}

QByteArray build(QStringView sheetName, const QList<HeaderCell> &header,
                 const QList<QStringList> &rows)
{
    QString html = QString::fromUtf16(Opening) % u"<x:Name>" % escaped(sheetName) % u"</x:Name>" %
                   QStringView(SheetOptions);
    html += u"<tr>";
    for (const HeaderCell &cell : header) {
        html += u"<td style=\"text-align: left; font-weight: bold;\" width=" %
                QString::number(cell.width) % u'>' % escaped(cell.text) % u"</td>";
    }
    html += u"</tr>";
    for (const QStringList &row : rows) {
        html += u"<tr>";
        for (const QString &cell : row)
            html += u"<td style=\"text-align: left;\">" % escaped(TextRules::trim(cell)) % u"</td>";
        html += u"</tr>";
    }
    html += QStringView(Closing);
    return Cp1252::encode(html);
}

} // namespace SpreadsheetFile
