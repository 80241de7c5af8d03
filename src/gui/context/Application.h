#pragma once

#include <QApplication>

class Dialogs;

// The application object, with Qt's own texts in Italian. A failure that escapes an event
// handler is shown in an error box with its text, and the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void installItalianTranslations();
    void report(const QString &text);
    Dialogs *m_dialogs = nullptr;
};
