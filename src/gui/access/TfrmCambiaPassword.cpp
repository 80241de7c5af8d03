/*
 * A fixed-size window that replaces the stored access password. It builds three masked fields from
 * the `Fields` table and enables OK only while all three hold non-blank text. On OK it checks, in
 * order, the old password against PasswordStore, the new one against its confirmation, and whether
 * the new one can be stored; only then does it write. Every close, whether after success or
 * through Chiudi, calls `reset` on the context's `password()`.
 */
#include "gui/access/TfrmCambiaPassword.h"

#include "core/access/PasswordStore.h"
#include "core/archive/TextRules.h"
#include "gui/access/TfrmPassword.h"
#include "gui/common/Controls.h"
#include "gui/common/EnterChain.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "platform/Dialogs.h"
#include "reports/art/Artwork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Used both for the gradient background and for the frame of the background shape.
const QColor SteelBlue(0x46, 0x82, 0xB4);

// One row of the form: the object names of its caption label, highlight rectangle and edit, plus
// the caption text and position.
struct PasswordField
{
    const char16_t *caption;
    const char16_t *captionText;
    const char16_t *highlight;
    const char16_t *field;
    int y; // of the caption; highlight and field follow below it
};

// Rows are 56 pixels apart. Each caption sits at `y`, its highlight at `y + 17` and its edit at `y
// + 21`, which leaves a 4-pixel border round the edit.
const PasswordField Fields[] = {
    {u"lblRigo05", u"Vecchia password:", u"effPasswordOld", u"txtPasswordOld", 172},
    {u"lblRigo06", u"Nuova password:", u"effPasswordNew", u"txtPasswordNew", 228},
    {u"lblRigo07", u"Conferma nuova password:", u"effConferma", u"txtConferma", 284},
};

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(AppContext &context) : m_context(context)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    FixedWindow::setup(this, QStringLiteral(" Cambia password"), ClientSize);
    GradientBackground::apply(this, SteelBlue, Qt::white);
    // A 385 by 390 panel is centred inside the 411 by 418 client area.
    QWidget *panel = FixedWindow::centredPanel(this, {385, 390});

    new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 369, 334}, SteelBlue, Qt::white, Qt::white,
                  panel);
    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/access/change.svg")), panel))
        ->setGeometry(16, 16, 353, 148);

    // The edits are kept in table order, so indices 0, 1 and 2 are the old, new and confirm
    // fields.
    QList<QLineEdit *> edits;
    for (const PasswordField &f : Fields) {
        Controls::label(panel, QString::fromUtf16(f.caption), QString::fromUtf16(f.captionText),
                        {16, f.y}, Controls::font(QStringLiteral("Verdana"), 11));
        auto *highlight =
            new HighlightRect(QString::fromUtf16(f.highlight), {12, f.y + 17, 361, 30}, panel);
        QLineEdit *edit =
            Controls::edit(panel, QString::fromUtf16(f.field), {16, f.y + 21, 353, 22},
                           Controls::font(QStringLiteral("Verdana"), 14, true));
        edit->setEchoMode(QLineEdit::Password);
        FieldHighlight::installRectangle(edit, highlight);
        // Text changes and key releases (through `eventFilter`) both recompute whether OK is
        // enabled.
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOk);
        edit->installEventFilter(this);
        edits.append(edit);
    }
    m_txtPasswordOld = edits[0];
    m_txtPasswordNew = edits[1];
    m_txtConferma = edits[2];
    // Enter moves round the three fields and never presses OK.
    new EnterChain({{m_txtPasswordOld, m_txtPasswordNew},
                    {m_txtPasswordNew, m_txtConferma},
                    {m_txtConferma, m_txtPasswordOld}},
                   this);

    const QFont buttons = Controls::font(QStringLiteral("Verdana"), 12);
    auto *cmdEsci = Controls::button(panel, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"),
                                     {8, 350, 146, 32}, buttons);
    m_cmdOK = Controls::button(panel, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                               {232, 350, 146, 32}, buttons);
    // OK starts disabled; it is enabled only when `updateOk` finds all three fields filled.
    m_cmdOK->setEnabled(false);
    m_lblMemory = Controls::memory(panel, QStringLiteral("lblMemory"), {24, 24});

    setTabOrder(m_txtPasswordOld, m_txtPasswordNew);
    setTabOrder(m_txtPasswordNew, m_txtConferma);
    setTabOrder(m_txtConferma, cmdEsci);
    setTabOrder(cmdEsci, m_cmdOK);

    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    // Chiudi goes through `close`, so `closeEvent` returns to the password window.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FixedWindow::centreOnScreen(this);
    // Fields are cleared on every show, so text from an earlier visit never remains. Clearing
    // changes the text, and the resulting textChanged signal disables OK again.
    for (QLineEdit *edit : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        edit->clear();
    m_lblMemory->clear();
    m_txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Runs on every close, the one after a successful change included.
    m_context.password()->reset();
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on all three edits; every key released in any of them re-evaluates
    // OK, and the event is then passed on.
    if (event->type() == QEvent::KeyRelease)
        updateOk();
    return QWidget::eventFilter(watched, event);
}

void TfrmCambiaPassword::updateOk()
{
    bool filled = true;
    for (const QLineEdit *edit : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        filled = filled && !TextRules::trim(edit->text()).isEmpty();
    m_cmdOK->setEnabled(filled);
}

QString TfrmCambiaPassword::refusal(const QString &password)
{
    // The length limit applies to the canonical form, not to the text as typed.
    const QString stored = PasswordStore::canonical(password);
    if (stored.size() > PasswordStore::MaxLength)
        return QStringLiteral("Attenzione: la nuova password non può superare i %1 caratteri.")
            .arg(PasswordStore::MaxLength);
    if (!PasswordStore::isStorable(stored))
        return QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                              "Si possono usare lettere (anche accentate), cifre, spazi e i "
                              "comuni segni di punteggiatura.");
    return {};
}

void TfrmCambiaPassword::cmdOKClick()
{
    try {
        // The store is opened afresh on each click. Any std::exception from opening it, checking
        // the old password or writing the new one shows the reinstall message, and the window
        // stays open.
        const PasswordStore store(m_context.programFolder());
        // On a wrong old password only that field is cleared; the new and confirm fields keep
        // their text.
        if (!store.matches(m_txtPasswordOld->text())) {
            m_context.dialogs().plain(this, QStringLiteral("Attenzione: vecchia password errata."));
            m_txtPasswordOld->clear();
            m_txtPasswordOld->setFocus();
            return;
        }
        // Compared as typed, before any change of case.
        if (TextRules::trim(m_txtPasswordNew->text()) != TextRules::trim(m_txtConferma->text())) {
            m_context.dialogs().plain(
                this, QStringLiteral("Attenzione: la nuova password non è stata confermata "
                                     "correttamente. E' necessario reinserire entrambi i valori."));
            m_txtPasswordNew->clear();
            m_txtConferma->clear();
            m_txtPasswordNew->setFocus();
            return;
        }
        // A password that the store cannot hold would never match again and lock the user out.
        if (const QString why = refusal(m_txtPasswordNew->text()); !why.isEmpty()) {
            m_context.dialogs().plain(this, why);
            m_txtPasswordNew->setFocus();
            return;
        }
        // The new field's untrimmed text is handed to the store.
        store.write(m_txtPasswordNew->text());
    } catch (const std::exception &) {
        m_context.dialogs().plain(
            this,
            QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                           "modifica della password. Si consiglia di reinstallare il software."));
        return;
    }
    // Reached only when `write` returned without throwing.
    m_context.dialogs().plain(this,
                              QStringLiteral("Modifica della password completata con successo."));
    // Closing after success also hands back to the password window through `closeEvent`.
    close();
}
