/*
 * Builds the recipe card as one RTF byte string. document() writes a fixed heading and rule, then
 * the name, then each labelled field of Rows in table order, then the notes. Every field's text is
 * trimmed and passed through escape(). escape() turns each line break into a paragraph, puts a
 * backslash before backslashes and braces, and encodes every other code unit through Cp1252. When
 * the encoder gives "?" for a character that is not itself "?", it falls back to an RTF Unicode
 * escape.
 */
#include "core/export/RecipeRtf.h"

#include "core/archive/Cp1252.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"

namespace RecipeRtf {

namespace {

using R = TSchedaRicetta;

// The fields after the name, each a paragraph of its own; the notes close the list.
const struct
{
    // Plain text, encoded with Cp1252 but not passed through escape(), so a label must hold no
    // backslash or brace.
    const char16_t *label;
    // A record field number, handed to the caller's text function.
    int field;
} Rows[] = {
    {u"Portata:", R::Portata},
    {u"Nazionalità:", R::Nazionalita},
    {u"Difficoltà:", R::Difficolta},
    {u"Vino o bevanda abbinata:", R::Vino},
    {u"Tempo occorrente:", R::Tempo},
    {u"Calorie:", R::Calorie},
    {u"Ingredienti:", R::Ingredienti},
    {u"Preparazione:", R::Preparazione},
    {u"Descrizione per menu:", R::Descrizione},
    {u"Prezzo:", R::Prezzo},
    {u"Fonte ricetta:", R::Fonte},
    {u"Servizio in tavola:", R::Servizio},
};

QByteArray unicodeEscape(char16_t unit)
{
    // RTF writes the code unit as a signed 16-bit number.
    return "\\u" + QByteArray::number(int(qint16(unit))) + '?';
}

} // namespace

QByteArray escape(QStringView value)
{
    // Reserving one byte per code unit is only a lower bound; escapes and paragraph marks grow the
    // array past it.
    QByteArray out;
    out.reserve(value.size());
    // Walks UTF-16 code units, not whole characters, and may advance i twice in one step when it
    // meets a CR LF pair.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t ch = value[i].unicode();
        // "a\r\nb", "a\nb" and "a\rb" each give "a\par b". "a\r\rb" gives two paragraph marks,
        // because only an LF directly after a CR is swallowed.
        if (ch == u'\r' || ch == u'\n') {
            // CR LF, a lone LF or a lone CR: one paragraph break.
            if (ch == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            // The space ends the control word, so a letter that follows is not read as part of
            // "\par".
            out += "\\par ";
        } else if (ch == u'\\' || ch == u'{' || ch == u'}') {
            // In RTF a backslash before a brace or backslash makes it literal: "{x}" becomes
            // "\{x\}".
            out += '\\';
            out += char(ch);
        } else {
            // Each code unit is encoded on its own. A Windows-1252 character such as "é" yields
            // its single byte.
            const QByteArray byte = Cp1252::encode(value.sliced(i, 1));
            // A result of "?" is ambiguous. It counts as a real question mark only when the input
            // was one; otherwise the character is missing from Windows-1252 and gets the Unicode
            // escape.
            if (byte != "?" || ch == u'?')
                out += byte;
            else
                out += unicodeEscape(ch);
        }
    }
    // Holds no line break of its own, since each break became "\par ", so the whole document stays
    // on one line.
    return out;
}

QByteArray document(const std::function<QString(int field)> &text)
{
    // Trimming comes before escaping, so spaces around the text are dropped and line breaks inside
    // it are kept.
    const auto value = [&text](int field) { return escape(TextRules::trim(text(field))); };
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 "
        "Verdana;}{\\f1\\fnil Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 SCHEDA RICETTA DI CUCINA\\f1\\fs16"
        "\\par \\fs24 " +
        QByteArray(48, '_') +
        "\\par"
        "\\par \\pard\\f0\\fs20 Nome ricetta:\\b0\\f1  \\f0 " +
        value(R::Nome) + "\\par";
    // Each row opens with an empty paragraph, then a bold label, then its value unbolded. A field
    // whose text is empty still prints its label.
    for (const auto &row : Rows) {
        rtf += "\\par \\b " + Cp1252::encode(QStringView(row.label)) + "\\b0\\f1  \\f0 " +
               value(row.field) + "\\par";
    }
    // The notes come after every Rows entry. Bold is switched back on before the closing paragraph
    // mark.
    rtf += "\\par \\b Note:\\b0\\f1  \\f0 " + value(R::Note) + "\\b\\par";
    // Closes the group opened by "{\rtf1"; without it the document is unbalanced.
    rtf += "\\par }";
    return rtf;
}

} // namespace RecipeRtf
