/*
 * The login window. A masked field enables OK only while its text is non-blank, and the text is
 * checked against PasswordStore on OK or on Enter. A match shows the context's `avvio()` window
 * maximized and hides this one; a mismatch clears the field. The change button swaps to the change
 * window, closing asks the application to quit, and `reset` brings the window back cleared.
 */
#include "gui/access/TfrmPassword.h"

#include "core/access/PasswordStore.h"
#include "core/archive/TextRules.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/common/Controls.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/launcher/TfrmAvvio.h"
#include "platform/Dialogs.h"
#include "reports/art/Artwork.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Used both for the gradient background and for the frame of the background shape.
const QColor SteelBlue(0x46, 0x82, 0xB4);
}

TfrmPassword::TfrmPassword(AppContext &context) : m_context(context)
{
    setObjectName(QStringLiteral("frmPassword"));
    FixedWindow::setup(this, QStringLiteral(" Zafferina 3.0 - Autenticazione"), ClientSize);
    GradientBackground::apply(this, SteelBlue, Qt::white);
    QWidget *panel = FixedWindow::centredPanel(this, {360, 378});

    new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 344, 265}, SteelBlue, Qt::white, Qt::white,
                  panel);
    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/access/login.svg")), panel))
        ->setGeometry(16, 16, 328, 160);
    new ShapeRect(QStringLiteral("shpTitolo"), {16, 184, 328, 81}, QColor(0x7D, 0xA9, 0xCD),
                  Qt::white, Qt::white, panel);
    Controls::label(panel, QStringLiteral("lblRigo05"),
                    QStringLiteral("Immetti la password e premi OK."), {36, 200},
                    Controls::font(QStringLiteral("Verdana"), 11));
    // The highlight is 4 pixels larger than the edit on each side.
    auto *effPassword = new HighlightRect(QStringLiteral("effPassword"), {32, 218, 238, 30}, panel);
    m_txtPassword = Controls::edit(panel, QStringLiteral("txtPassword"), {36, 222, 230, 22},
                                   Controls::font(QStringLiteral("Verdana"), 14, true));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    FieldHighlight::installRectangle(m_txtPassword, effPassword);

    const QFont buttons = Controls::font(QStringLiteral("Verdana"), 12);
    m_cmdOK = Controls::button(panel, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                               {280, 216, 49, 33}, buttons);
    // Disabled until `updateOk` sees non-blank text.
    m_cmdOK->setEnabled(false);
    auto *cmdEsci = Controls::button(panel, QStringLiteral("cmdEsci"), QStringLiteral("Esci"),
                                     {8, 338, 146, 32}, buttons);
    auto *btnCambia =
        Controls::button(panel, QStringLiteral("btnCambiaPassword"),
                         QStringLiteral("Cambia password"), {205, 338, 146, 32}, buttons);
    m_lblMemory = Controls::memory(panel, QStringLiteral("lblMemory"), {24, 24});

    setTabOrder(m_txtPassword, m_cmdOK);
    setTabOrder(m_cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambia);

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    // The filter handles Enter and key releases in the password field.
    m_txtPassword->installEventFilter(this);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCambia, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FixedWindow::centreOnScreen(this);
    m_txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Only a real close quits; `hide()` sends no close event, so hiding after login or for the
    // change window keeps the application running.
    m_context.requestQuit();
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects go straight to the default handling.
    if (watched == m_txtPassword) {
        if (event->type() == QEvent::KeyRelease)
            updateOk();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !TextRules::trim(m_txtPassword->text()).isEmpty()) {
                cmdOKClick();
                // Consuming the key stops the edit from also handling Enter after the check.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPassword::updateOk()
{
    m_cmdOK->setEnabled(!TextRules::trim(m_txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    bool accepted = false;
    try {
        // A fresh store is opened for each check. If it throws, the message is shown and the field
        // keeps its text.
        accepted = PasswordStore(m_context.programFolder()).matches(m_txtPassword->text());
    } catch (const std::exception &) {
        m_context.dialogs().plain(
            this,
            QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                           "lettura della password. Si consiglia di reinstallare il software."));
        return;
    }
    if (accepted) {
        // The main window is shown before this one hides, so some window is always on screen.
        m_context.avvio()->showMaximized();
        hide();
        return;
    }
    m_context.dialogs().plain(this, QStringLiteral("Attenzione: password errata."));
    // Clearing the field also disables OK through textChanged.
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // The change window clears its own fields when shown, and calls `reset` here when it closes.
    m_context.cambiaPassword()->show();
    hide();
}

// Called when the change window closes. It clears the field, which disables OK, and clears the
// memory label.
void TfrmPassword::reset()
{
    m_txtPassword->clear();
    m_lblMemory->clear();
    show();
    // Brings the window back to the front so the focus set next goes to its field.
    activateWindow();
    m_txtPassword->setFocus();
}
