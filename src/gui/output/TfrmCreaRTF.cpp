/*
 * Dialog that writes the recipe card on display to Scheda_Ricetta.rtf in the program's folder and
 * offers to open it. A click on the confirm button checks the hidden memory label, asks for
 * confirmation, builds the RTF bytes from the card's fields and replaces the file as a whole. On
 * success it asks whether to open the document in the shell. The dialog closes after the attempt
 * whatever its outcome, except when the memory label blocks it.
 */
#include "gui/output/TfrmCreaRTF.h"

#include "core/archive/TextRules.h"
#include "core/export/RecipeRtf.h"
#include "core/files/WholeFileWriter.h"
#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "gui/recipes/TfrmRicette.h"
#include "reports/art/Artwork.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

const QString TfrmCreaRTF::Confirm = QStringLiteral(
    "Questa procedura esporterà la scheda corrente in un documento in formato RTF.\r\n\r\nSi "
    "conferma la creazione del file?");
const QString TfrmCreaRTF::Created =
    QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?");
const QString TfrmCreaRTF::Failure =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi "
                   "che il documento non sia già aperto.");

TfrmCreaRTF::TfrmCreaRTF(AppContext &context, TfrmRicette *card)
    : QDialog(card), m_context(context), m_card(card)
{
    setObjectName(QStringLiteral("frmCreaRTF"));
    FixedWindow::setup(this, QStringLiteral(" Esporta scheda in RTF"), {377, 292});
    GradientBackground::apply(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    new ShapeRect(QStringLiteral("shpSfondo"), {18, 18, 340, 207}, Qt::white, Qt::white, this);
    (new PictureButton(QStringLiteral("imgEsporta01"),
                       Artwork::svg(QStringLiteral(":/art/rtf/explain.svg")), this))
        ->setGeometry(24, 23, 328, 200);
    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    auto *btnAnnulla = Controls::button(this, QStringLiteral("btnAnnulla"),
                                        QStringLiteral("Annulla"), {18, 244, 145, 28}, verdana);
    auto *btnStampa =
        Controls::button(this, QStringLiteral("btnStampa"), QStringLiteral("Esporta e stampa"),
                         {214, 244, 145, 28}, verdana);
    // The text of this label, read back trimmed, decides whether btnStampaClick exports anything;
    // it is reachable from outside through lblMemory().
    m_lblMemory = Controls::memory(this, QStringLiteral("lblMemory"), {0, 0});
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmCreaRTF::btnStampaClick);
}

QString TfrmCreaRTF::documentPath() const
{
    return m_context.filePath(QStringLiteral("Scheda_Ricetta.rtf"));
}

void TfrmCreaRTF::btnStampaClick()
{
    // Any text other than "ricette" returns without exporting and leaves the dialog open.
    if (TextRules::trim(m_lblMemory->text()) != u"ricette")
        return;
    // Closes after exportCard whether the user confirmed, declined or hit a failure.
    exportCard();
    close();
}

void TfrmCreaRTF::exportCard()
{
    // Declining returns before any file is touched.
    if (!m_context.dialogs().question(this, Confirm))
        return;
    // The new document replaces the old one only once it is complete.
    const QByteArray rtf =
        RecipeRtf::document([this](int field) { return m_card->fieldText(field); });
    // On a false result the earlier document, if any, stays as it was and Failure is shown.
    if (!WholeFileWriter::replace(documentPath(), rtf)) {
        m_context.dialogs().plain(this, Failure);
        return;
    }
    if (m_context.dialogs().question(this, Created))
        TMisc::Open(m_context.shell(), u'"' + QDir::toNativeSeparators(documentPath()) + u'"');
}
