/*
 * Builds the credits dialog: a fixed window on a white-to-dark gradient with a centred panel. The
 * splash artwork is filled with the maker and a display form of the web address. On a light plate
 * sit a globe icon and a link whose click opens the web address through TMisc::Open. A Close
 * button closes the dialog.
 */
#include "gui/help/TfrmSplash.h"

#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/LinkLabel.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "reports/art/Artwork.h"

#include "core/BuildConfig.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(AppContext &context, QWidget *owner) : QDialog(owner), m_context(context)
{
    const QString maker = QString::fromUtf16(BuildConfig::Maker);
    // The same text is shown by the link and is also opened when the link is clicked.
    const QString web = QString::fromUtf16(BuildConfig::WebAddress);
    setObjectName(QStringLiteral("frmSplash"));
    FixedWindow::setup(this, QStringLiteral(" Zafferina 3.0 - ") + maker, {661, 467});
    GradientBackground::apply(this, Qt::white, QColor(0x35, 0x25, 0x25));
    // Every geometry after this line is in the coordinates of this panel, not of the window.
    QWidget *panel = FixedWindow::centredPanel(this, {642, 448});

    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/help/splash.svg"),
                                    {{QStringLiteral("MAKER"), maker},
                                     {QStringLiteral("WEB"), Artwork::displayAddress(web)}}),
                       panel))
        ->setGeometry(8, 8, 625, 380);
    // The dark-blue link would vanish into the dark bottom of the background: it sits on a
    // light plate of its own.
    new ShapeRect(QStringLiteral("shpWeb"), {2, 400, 396, 36}, QColor(0xFF, 0xFB, 0xF2),
                  QColor(0xC9, 0xB3, 0x96), panel);
    auto *imgWeb = new PictureButton(QStringLiteral("imgWeb"),
                                     Artwork::svg(QStringLiteral(":/art/help/globe.svg")), panel);
    imgWeb->setGeometry(8, 400, 39, 36);
    // The globe is attached to the link, and both sit on the plate at its left end.
    auto *lnkWeb = new LinkLabel(QStringLiteral("lnkWeb"), web, {54, 409}, panel);
    lnkWeb->attachIcon(imgWeb);
    // The lambda captures web by value, so the string still exists after the constructor has
    // returned.
    connect(lnkWeb, &LinkLabel::clicked, this,
            [this, web] { TMisc::Open(m_context.shell(), web); });

    auto *btnChiudi =
        Controls::button(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                         {408, 400, 225, 36}, Controls::font(QStringLiteral("Verdana"), 12));
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    // Focus starts on Close, so Space dismisses the dialog.
    btnChiudi->setFocus();
    // A dialog opens centred over its owner.
}
