/*
 * Checks each shown message against the next scripted expectation and answers with it, logging
 * every message. m_unexpected keeps only the first mismatch.
 */
#include "testing/ScriptedDialogs.h"

void ScriptedDialogs::expect(Kind kind, const QString &text, Answer answer)
{
    m_expected.append({kind, text, answer});
}

Dialogs::Answer ScriptedDialogs::message(QWidget *, const QString &text, Kind kind, Buttons buttons)
{
    m_log.append({kind, text, buttons});
    if (m_expected.isEmpty()) {
        if (m_unexpected.isEmpty())
            m_unexpected = QStringLiteral("unexpected message: ") + text;
        // With no script left, the negative button is pressed: No for yes/no boxes, Cancel
        // otherwise.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    const Expected next = m_expected.takeFirst();
    if ((next.kind != kind || next.text != text) && m_unexpected.isEmpty())
        m_unexpected = QStringLiteral("expected \"%1\" (kind %2), got \"%3\" (kind %4)")
                           .arg(next.text)
                           .arg(int(next.kind))
                           .arg(text)
                           .arg(int(kind));
    return next.answer;
}
