/*
 * Dialog that prints the recipe card on display, either with its photo or without it. Two radio
 * buttons write the chosen mode, "con" or "senza", into a hidden memory label, which starts as
 * "con". The constructor takes the card's picture at once, falling back to a standby image. The
 * print button builds the recipe template for the chosen mode, fills it from the card's current
 * fields, the image and the current time, sends it to the print service and closes the dialog.
 */
#include "gui/output/TfrmStampaRicette.h"

#include "core/archive/TextRules.h"
#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PhotoBox.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/recipes/TfrmRicette.h"
#include "platform/PrintService.h"
#include "reports/art/Artwork.h"
#include "reports/pages/CardPrint.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TfrmStampaRicette::TfrmStampaRicette(AppContext &context, TfrmRicette *card)
    : QDialog(card), m_context(context), m_card(card)
{
    setObjectName(QStringLiteral("frmStampaRicette"));
    FixedWindow::setup(this, QStringLiteral(" Stampa scheda"), {364, 361});
    GradientBackground::apply(this, QColor(0x46, 0x82, 0xB4), Qt::white);

    new ShapeRect(QStringLiteral("shpSfondo"), {18, 18, 326, 207}, Qt::white, Qt::white, this);
    (new PictureButton(QStringLiteral("imgLogo02"),
                       Artwork::svg(QStringLiteral(":/art/print/print_card.svg")), this))
        ->setGeometry(22, 28, 318, 186);

    auto *panScelta = new QWidget(this);
    panScelta->setObjectName(QStringLiteral("panScelta"));
    panScelta->setGeometry(16, 232, 329, 73);
    new ShapeRect(QStringLiteral("shpScelta"), {4, 4, 321, 65}, Qt::white, Qt::white, panScelta);
    m_lblMemory = Controls::memory(this, QStringLiteral("lblMemory"), {0, 0});
    // Starts as "con" so that it agrees with optUno, which the loop checks by default.
    m_lblMemory->setText(QStringLiteral("con"));
    // One entry per radio button: object name, label, vertical position in panScelta, and the mode
    // written to lblMemory when the button is clicked.
    const struct
    {
        const char16_t *name;
        const char16_t *text;
        int y;
        const char16_t *mode;
    } options[] = {
        {u"optUno", u"Stampa dati con foto.", 12, u"con"},
        {u"optDue", u"Stampa dati senza foto.", 38, u"senza"},
    };
    for (const auto &option : options) {
        auto *button = new QRadioButton(QString::fromUtf16(option.text), panScelta);
        button->setObjectName(QString::fromUtf16(option.name));
        button->setGeometry(16, option.y, 300, 22);
        button->setFont(Controls::font(QStringLiteral("Verdana"), 12));
        button->setCursor(Qt::PointingHandCursor);
        // Only the entry at y 12 (optUno, "con") starts checked.
        button->setChecked(option.y == 12);
        const QString mode = QString::fromUtf16(option.mode);
        // Each lambda captures its own mode by value, so a click writes that button's mode into
        // the label.
        connect(button, &QRadioButton::clicked, this, [this, mode] { m_lblMemory->setText(mode); });
    }

    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    auto *btnAnnulla = Controls::button(this, QStringLiteral("btnAnnulla"),
                                        QStringLiteral("Annulla"), {18, 315, 137, 28}, verdana);
    auto *btnStampa = Controls::button(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                       {208, 315, 137, 28}, verdana);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaRicette::btnStampaClick);

    // When the card has no picture, the standby art is rendered at 230x307 and printed in its
    // place.
    m_imgLogo = card->imgFoto()->picture();
    if (m_imgLogo.isNull())
        m_imgLogo = Artwork::picture(QStringLiteral(":/art/print/standby.svg"), {230, 307});
}

void TfrmStampaRicette::btnStampaClick()
{
    // The text is trimmed before it is compared. Any value other than the two modes prints
    // nothing, but the dialog still closes.
    const QString mode = TextRules::trim(m_lblMemory->text());
    if (mode == u"con" || mode == u"senza") {
        const bool withPhoto = mode == u"con";
        // withPhoto picks both the template layout and how fillRecipe uses the image.
        ReportTemplate page = CardPrint::recipeTemplate(withPhoto);
        CardPrint::fillRecipe(
            page,
            CardPrint::recipeValues([this](int field) { return m_card->fieldText(field); },
                                    m_imgLogo),
            withPhoto, QDateTime::currentDateTime());
        m_context.printService().print(this, page.prepare());
    }
    close();
}
