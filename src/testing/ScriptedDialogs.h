#pragma once

#include "platform/Dialogs.h"

#include <QList>

// Answers message boxes from a script. Every message shown must have been expected, in
// order; a test checks with `allUsed()` that no expected message was left out.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
        Buttons buttons;
    };

    // The next message must have this kind and text; `answer` is what the user presses.
    void expect(Kind kind, const QString &text, Answer answer = Answer::Ok);
    bool allUsed() const { return m_expected.isEmpty(); }
    // Set when a message came that nobody expected, or with other content.
    QString unexpected() const { return m_unexpected; }
    const QList<Shown> &log() const { return m_log; }

    Answer message(QWidget *parent, const QString &text, Kind kind, Buttons buttons) override;

private:
    struct Expected
    {
        Kind kind;
        QString text;
        Answer answer;
    };
    QList<Expected> m_expected;
    QList<Shown> m_log;
    QString m_unexpected;
};
