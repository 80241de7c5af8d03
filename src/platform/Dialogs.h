#pragma once

#include <QString>

class QWidget;

// Modal message boxes, behind an interface so that tests can answer them.
class Dialogs
{
public:
    enum class Kind { Warning, Error, Information, Confirmation, Plain };
    enum class Buttons { OkCancel, YesNo, Ok };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // Shows `text` over `parent` and waits for the user's answer.
    virtual Answer message(QWidget *parent, const QString &text, Kind kind, Buttons buttons) = 0;

    // The program's classes of message, each with its kind and buttons. Answers to OK/Cancel
    // boxes mean nothing; a question counts anything but No as Yes.
    void plain(QWidget *parent, const QString &text);
    void outcome(QWidget *parent, const QString &text);
    void refused(QWidget *parent, const QString &text);
    void failure(QWidget *parent, const QString &text);
    bool question(QWidget *parent, const QString &text);
};

// The real message boxes.
class QtDialogs : public Dialogs
{
public:
    Answer message(QWidget *parent, const QString &text, Kind kind, Buttons buttons) override;
};
