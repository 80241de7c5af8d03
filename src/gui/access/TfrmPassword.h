#pragma once

#include <QWidget>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: the first window of every run. A matching password opens the launcher.
class TfrmPassword : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{388, 405};

    explicit TfrmPassword(AppContext &context);

    QLineEdit *txtPassword() const { return m_txtPassword; }
    QLabel *lblMemory() const { return m_lblMemory; }
    // Back to an empty login, focus in the password: after the change-password window.
    void reset();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk();
    void cmdOKClick();
    void btnCambiaPasswordClick();

    AppContext &m_context;
    QLineEdit *m_txtPassword = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QLabel *m_lblMemory = nullptr;
};
