/*
 * Maps the program's classes of message to a kind and a button set, and shows them as modal
 * QMessageBox dialogs. Every helper on Dialogs forwards to the virtual message(), so a test double
 * only has to answer that one method. QtDialogs builds the real box, runs it and turns the pressed
 * button into an Answer.
 */
#include "platform/Dialogs.h"

#include <QMessageBox>

void Dialogs::plain(QWidget *parent, const QString &text)
{
    message(parent, text, Kind::Plain, Buttons::Ok);
}

void Dialogs::outcome(QWidget *parent, const QString &text)
{
    message(parent, text, Kind::Information, Buttons::OkCancel);
}

void Dialogs::refused(QWidget *parent, const QString &text)
{
    message(parent, text, Kind::Warning, Buttons::OkCancel);
}

void Dialogs::failure(QWidget *parent, const QString &text)
{
    message(parent, text, Kind::Error, Buttons::OkCancel);
}

bool Dialogs::question(QWidget *parent, const QString &text)
{
    // Only an explicit No gives false. With QtDialogs, a question box closed without pressing Yes
    // also comes back as No.
    return message(parent, text, Kind::Confirmation, Buttons::YesNo) != Answer::No;
}

Dialogs::Answer QtDialogs::message(QWidget *parent, const QString &text, Kind kind, Buttons buttons)
{
    // The table is indexed by Kind's numeric value, so its rows must stay in the enum's order:
    // Warning, Error, Information, Confirmation, Plain.
    static const struct
    {
        QMessageBox::Icon icon;
        const char16_t *title;
    } Looks[] = {
        {QMessageBox::Warning, u"Warning"},
        {QMessageBox::Critical, u"Error"},
        {QMessageBox::Information, u"Information"},
        {QMessageBox::Question, u"Confirm"},
        {QMessageBox::NoIcon, u""},
    };
    const auto &look = Looks[int(kind)];
    // The box starts with no buttons; the switch below adds them together with a default button.
    QMessageBox box(look.icon, QString::fromUtf16(look.title), text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result, such as a box closed with Escape or from its frame, counts as No for a
        // Yes/No box and as Cancel otherwise.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}
