/*
 * Text helpers that trim by character code, bring line breaks to CR LF, and change case only for
 * the ASCII letters; each returns a new QString and leaves its input alone.
 */
#include "core/archive/TextRules.h"

namespace TextRules {

QString trim(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Both loops stop when begin meets end, so an all-blank text gives an empty string.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin).toString();
}

namespace {
QString mapRange(QStringView text, char16_t from, char16_t to, int shift)
{
    QString out = text.toString();
    for (QChar &ch : out) {
        if (ch.unicode() >= from && ch.unicode() <= to)
            ch = QChar(char16_t(ch.unicode() + shift));
    }
    return out;
}
} // namespace

QString lowerAZ(QStringView text)
{
    return mapRange(text, u'A', u'Z', 'a' - 'A');
}

QString storedLineBreaks(QStringView text)
{
    QString lines = text.toString();
    // CR LF is folded before a lone CR, so it gives one LF, not two; every LF then becomes CR LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n"));
}

QString upperAZ(QStringView text)
{
    return mapRange(text, u'a', u'z', 'A' - 'a');
}

} // namespace TextRules
