#pragma once

#include <QDialog>

class AppContext;
class QLabel;
class QPlainTextEdit;

// Shows one guide topic, and opens the user guide in PDF.
class TfrmGuida : public QDialog
{
    Q_OBJECT

public:
    TfrmGuida(AppContext &context, QWidget *owner);

    // Opens a fresh guide window over `owner` with the topic, and waits until it closes.
    static void showTopic(AppContext &context, QWidget *owner, const QString &title,
                          const QString &text);

    QLabel *lblTitolo() const { return m_lblTitolo; }
    QPlainTextEdit *txtGuida() const { return m_txtGuida; }

private:
    void openPdf();

    AppContext &m_context;
    QLabel *m_lblTitolo = nullptr;
    QPlainTextEdit *m_txtGuida = nullptr;
};
