/*
 * Acts as a line-edit validator that counts a surrogate pair as one character. m_before tracks the
 * last accepted text through textChanged, so validate can compare the new input with it. When a
 * user edit exceeds the limit, validate trims the common prefix and suffix to find the inserted
 * text and cuts that text to fit.
 */
#include "gui/common/CharacterLimit.h"

#include <QLineEdit>

namespace {

// The first `count` characters of `text`, never half of a surrogate pair.
QStringView firstCharacters(QStringView text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count && units < text.size(); ++taken)
        units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

} // namespace

CharacterLimit::CharacterLimit(QLineEdit *edit, int limit)
    : QValidator(edit), m_edit(edit), m_limit(limit), m_before(edit->text())
{
    // Updated after each accepted change, so during validate it still holds the text before the
    // current edit.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
}

void CharacterLimit::install(QLineEdit *edit, int limit)
{
    edit->setValidator(new CharacterLimit(edit, limit));
}

int CharacterLimit::of(const QLineEdit *edit)
{
    const auto *limit = qobject_cast<const CharacterLimit *>(edit->validator());
    return limit ? limit->m_limit : 0;
}

qsizetype CharacterLimit::characters(QStringView text)
{
    qsizetype pairs = 0;
    // "a😀" is 3 UTF-16 units holding one pair, so it counts as 2 characters.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            ++pairs;
    }
    return text.size() - pairs;
}

QValidator::State CharacterLimit::validate(QString &input, int &pos) const
{
    // setText() leaves the field unmodified: the program's text is shown whole.
    const qsizetype count = characters(input);
    if (!m_edit->isModified() || count <= m_limit || count <= characters(m_before))
        return Acceptable;
    // What the edit put in: the input less what it shares with the text before, at both ends.
    const qsizetype shorter = qMin(input.size(), m_before.size());
    qsizetype prefix = 0;
    while (prefix < shorter && input[prefix] == m_before[prefix])
        ++prefix;
    // Backs off one unit so the kept prefix never ends halfway through a pair.
    if (prefix > 0 && input[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           input[input.size() - 1 - suffix] == m_before[m_before.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && input[input.size() - suffix].isLowSurrogate())
        --suffix;
    const QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
    // Limit 5 with "abc" before and "defg" pasted at the end: the count is 7, the inserted text is
    // 4 characters, room is 5 − 3 = 2, and the result is "abcde" with the cursor at 5.
    const qsizetype room = qMax<qsizetype>(0, m_limit - (count - characters(inserted)));
    const QStringView kept = firstCharacters(inserted, room);
    input = input.left(prefix) + kept.toString() + input.right(suffix);
    pos = int(prefix + kept.size());
    return Acceptable;
}
