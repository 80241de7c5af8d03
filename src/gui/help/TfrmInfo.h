#pragma once

#include <QDialog>

class AppContext;

// About the program, with a link that starts a mail to the maker's support.
class TfrmInfo : public QDialog
{
    Q_OBJECT

public:
    TfrmInfo(AppContext &context, QWidget *owner);

    // The mail link handed to the desktop, quotes included.
    static QString mailCommand();

private:
    AppContext &m_context;
};
