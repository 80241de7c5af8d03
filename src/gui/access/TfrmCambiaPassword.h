#pragma once

#include <QWidget>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the access password after checking the old one and a repeated new one.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{411, 418};

    explicit TfrmCambiaPassword(AppContext &context);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk();
    void cmdOKClick();
    // Why the new password cannot be stored, or an empty text when it can.
    static QString refusal(const QString &password);

    AppContext &m_context;
    QLineEdit *m_txtPasswordOld = nullptr;
    QLineEdit *m_txtPasswordNew = nullptr;
    QLineEdit *m_txtConferma = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QLabel *m_lblMemory = nullptr;
};
