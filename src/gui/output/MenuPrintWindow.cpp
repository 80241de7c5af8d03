/*
 * Base dialog for the menu card's preview and print windows. Everything that differs between the
 * two is passed in a Look: object name, caption, client size, frame, picture rectangle, art name,
 * button rectangles, confirm label and the preview flag. The two subclasses only supply Look
 * values. The confirm button builds a menu page from the card's fields as they are at that moment,
 * then previews or prints it and closes the dialog.
 */
#include "gui/output/MenuPrintWindow.h"

#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/menus/TfrmMenu.h"
#include "platform/PrintService.h"
#include "reports/art/Artwork.h"
#include "reports/pages/CardPrint.h"

#include <QPushButton>

// The card window is also the dialog's parent, so the dialog is destroyed with it and m_card stays
// valid for the dialog's lifetime.
MenuPrintWindow::MenuPrintWindow(AppContext &context, TfrmMenu *card, const Look &look)
    : QDialog(card), m_context(context), m_card(card), m_preview(look.preview)
{
    setObjectName(QString::fromUtf16(look.objectName));
    FixedWindow::setup(this, QString::fromUtf16(look.caption), look.client);
    GradientBackground::apply(this, QColor(0x74, 0x94, 0xB3), Qt::white);
    new ShapeRect(QStringLiteral("shpSfondo"), look.frame, Qt::white, Qt::white, this);
    (new PictureButton(
         QStringLiteral("imgLogo01"),
         Artwork::svg(QStringLiteral(":/art/print/%1.svg").arg(QStringView(look.art))), this))
        ->setGeometry(look.picture);
    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    auto *btnAnnulla = Controls::button(this, QStringLiteral("btnAnnulla"),
                                        QStringLiteral("Annulla"), look.cancel, verdana);
    auto *btnStampa = Controls::button(this, QStringLiteral("btnStampa"),
                                       QString::fromUtf16(look.confirmText), look.confirm, verdana);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
    connect(btnStampa, &QPushButton::clicked, this, &MenuPrintWindow::btnStampaClick);
}

void MenuPrintWindow::btnStampaClick()
{
    // A fresh template is built on each click, so nothing from a previous fill remains.
    ReportTemplate page = CardPrint::menuTemplate();
    // The lambda reads the card's fields when the values are gathered, so unsaved edits on the
    // card are what gets printed.
    CardPrint::fillMenu(
        page, CardPrint::menuValues([this](int field) { return m_card->fieldText(field); }));
    const ReportDocument document = page.prepare();
    if (m_preview)
        m_context.printService().preview(this, document);
    else
        m_context.printService().print(this, document);
    // The dialog closes after both preview and print.
    close();
}

// Preview variant: look.preview is true, so btnStampaClick shows the page instead of printing it.
TfrmAnteprimaMenu::TfrmAnteprimaMenu(AppContext &context, TfrmMenu *card)
    : MenuPrintWindow(context, card,
                      {u"frmAnteprimaMenu",
                       u" Anteprima di stampa",
                       {370, 290},
                       {18, 18, 334, 215},
                       {27, 31, 315, 187},
                       u"preview_menu",
                       {18, 246, 144, 28},
                       {209, 246, 144, 28},
                       u"Mostra anteprima",
                       true})
{
}

// Print variant: look.preview is false, so the page goes to the print service's print path.
TfrmStampaMenu::TfrmStampaMenu(AppContext &context, TfrmMenu *card)
    : MenuPrintWindow(context, card,
                      {u"frmStampaMenu",
                       u" Stampa scheda menu",
                       {348, 287},
                       {18, 18, 311, 215},
                       {24, 27, 299, 194},
                       u"print_menu",
                       {18, 243, 137, 28},
                       {192, 243, 137, 28},
                       u"Stampa",
                       false})
{
}
