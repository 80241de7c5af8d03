/*
 * Writes a table as an HTML page with a spreadsheet-specific head, encoded in Windows-1252. A
 * Writer is used in a fixed order: the constructor writes the head, the sheet name and the bold
 * header row. The caller then repeats beginRow, cell and endRow for each row, and calls finish
 * exactly once to close the table and write what remains. Every piece goes through put(), which
 * encodes text with Cp1252 and writes the buffer whenever it reaches 256 KiB. After the first
 * failed or short write, m_ok stays false and later bytes are dropped. build() drives a Writer
 * over an in-memory buffer for rows already held as text.
 */
#include "core/export/SpreadsheetFile.h"

#include "core/archive/Cp1252.h"
#include "core/archive/TextRules.h"

#include <QBuffer>
#include <QStringBuilder>

namespace SpreadsheetFile {

namespace {

// Stops just where the worksheet's name belongs; the constructor writes the name element between
// this and SheetOptions.
constexpr char16_t Opening[] =
    u"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    u"xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    u"xmlns=\"http://www.w3.org/TR/REC-html40\">"
    u"<head>"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    u"<!--[if gte mso 9]><xml>"
    u"<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>";

// Closes the conditional block of spreadsheet settings and the head, then opens the body and the
// table, which remains open until Closing.
constexpr char16_t SheetOptions[] =
    u"<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    u"<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    u"<x:ProtectContents>False</x:ProtectContents>"
    u"<x:ProtectObjects>False</x:ProtectObjects>"
    u"<x:ProtectScenarios>False</x:ProtectScenarios>"
    u"</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
    u"</xml><![endif]--></head><body><table x:str>";

// Written only by finish(); without it the table, body and page stay unclosed.
constexpr char16_t Closing[] = u"</table></body></html>";

// A fast path for characters that Windows-1252 holds at the same code as Unicode: ASCII and U+00A0
// to U+00FF. Everything else asks the encoder. The euro sign yields one byte and passes, while
// U+0100 yields "?" and fails. A real "?" never reaches the encoder, because it is below 0x80, so
// the "?" test is not ambiguous here.
bool inCodePage(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return true;
    const char32_t one[] = {ch};
    return Cp1252::encode(QString::fromUcs4(one, 1)) != "?";
}

} // namespace

// Iterates over UCS-4, so a character outside the Basic Multilingual Plane becomes one numeric
// reference, not two: U+1F600 gives "&#128512;".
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
            // Characters kept here stay as text. They become Windows-1252 bytes only later, in
            // put().
            if (inCodePage(ch))
                out += QStringView(QString::fromUcs4(&ch, 1));
            else
                out += u"&#" % QString::number(quint32(ch)) % u';';
        }
    }
    return out;
}

namespace {

// The threshold that triggers a write; the buffer may exceed it by the size of the one piece that
// crossed it.
constexpr qsizetype BufferBytes = 256 * 1024;
// Shared by both cell overloads, so byte cells and text cells look alike in the file.
constexpr QByteArrayView CellStart = "<td style=\"text-align: left;\">";
constexpr QByteArrayView CellEnd = "</td>";

} // namespace

// The sheet name and header texts go through escaped() like any cell. Header widths are written as
// plain numbers.
Writer::Writer(QIODevice &out, QStringView sheetName, const QList<HeaderCell> &header) : m_out(&out)
{
    m_buffer.reserve(BufferBytes + 4096);
    put(QStringView(Opening));
    put(QStringView(u"<x:Name>"));
    put(QStringView(escaped(sheetName)));
    put(QStringView(u"</x:Name>"));
    put(QStringView(SheetOptions));
    put(QByteArrayView("<tr>"));
    for (const HeaderCell &cell : header) {
        // Header cells alone carry a width and bold weight; body cells use CellStart.
        put(QByteArrayView("<td style=\"text-align: left; font-weight: bold;\" width="));
        put(QByteArray::number(cell.width));
        put(QByteArrayView(">"));
        put(QStringView(escaped(cell.text)));
        put(CellEnd);
    }
    put(QByteArrayView("</tr>"));
}

void Writer::beginRow()
{
    put(QByteArrayView("<tr>"));
}

// The bytes are already Windows-1252, so only the three markup bytes need replacing. "a<b&c" is
// written as "a", "&lt;", "b", "&amp;", "c". No trimming happens here; the bytes must arrive
// trimmed.
void Writer::cell(QByteArrayView trimmedBytes)
{
    put(CellStart);
    // Runs without markup characters are copied whole; Windows-1252 has &, < and > where
    // ASCII has them, so the bytes escape as the text does.
    qsizetype run = 0;
    for (qsizetype i = 0; i < trimmedBytes.size(); ++i) {
        const char byte = trimmedBytes[i];
        if (byte != '&' && byte != '<' && byte != '>')
            continue;
        // The bytes since the previous markup byte; this is empty when two markup bytes are
        // adjacent.
        put(trimmedBytes.sliced(run, i - run));
        put(byte == '&'   ? QByteArrayView("&amp;")
            : byte == '<' ? QByteArrayView("&lt;")
                          : QByteArrayView("&gt;"));
        run = i + 1;
    }
    // The tail after the last markup byte, or the whole cell when there was none.
    put(trimmedBytes.sliced(run));
    put(CellEnd);
}

void Writer::cell(QStringView text)
{
    put(CellStart);
    // Trim, then escape, then encode. This is the same order build() relies on for every text
    // cell.
    put(QStringView(escaped(TextRules::trim(text))));
    put(CellEnd);
}

void Writer::endRow()
{
    put(QByteArrayView("</tr>"));
}

// Writes the leftover buffer only while no earlier write has failed. It returns false if any write
// failed, before or now, and it does not close the device.
bool Writer::finish()
{
    put(QStringView(Closing));
    if (m_ok && !m_buffer.isEmpty())
        m_ok = m_out->write(m_buffer) == m_buffer.size();
    m_buffer.clear();
    return m_ok;
}

// A write counts as failed unless it takes the whole buffer. The buffer is emptied either way, so
// memory stays bounded even after a failure.
void Writer::put(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferBytes) {
        if (m_ok)
            m_ok = m_out->write(m_buffer) == m_buffer.size();
        m_buffer.resize(0);
    }
}

// Encoding happens here, piece by piece. Any character Windows-1252 lacks must already be a
// numeric reference, or the encoder turns it into "?".
void Writer::put(QStringView text)
{
    put(QByteArrayView(Cp1252::encode(text)));
}

// Each row's cells are written in list order with no padding, so rows shorter or longer than the
// header stay as they are.
QByteArray build(QStringView sheetName, const QList<HeaderCell> &header,
                 const QList<QStringList> &rows)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Writer writer(out, sheetName, header);
    for (const QStringList &row : rows) {
        writer.beginRow();
        for (const QString &cell : row)
            writer.cell(QStringView(cell));
        writer.endRow();
    }
    writer.finish();
    return bytes;
}

} // namespace SpreadsheetFile
