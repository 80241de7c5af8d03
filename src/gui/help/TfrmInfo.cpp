/*
 * Builds the About dialog in its constructor: a fixed window on a black-to-white gradient, with a
 * panel that holds the heading artwork, a dark plate with the logo, and a rich-text label. The
 * label gives the version, the current year, the maker and the data folder. Below it come a
 * support caption, a Close button and the support mail link. Clicking the link hands mailCommand's
 * quoted text to TMisc::Open through the context's shell. Every widget is parented to the panel or
 * to the dialog, so Qt deletes them with it.
 */
#include "gui/help/TfrmInfo.h"

#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/LinkLabel.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "reports/art/Artwork.h"

#include "core/BuildConfig.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {
// The data folder, free to wrap after each separator, so a long path stays inside the window.
QString folderText(const QString &folder)
{
    // Escapes the path for rich text first, then puts a zero-width space (U+200B) after each
    // native separator. On Windows, "C:\Dati\Ricette" keeps its look but may break after either
    // backslash. Neither separator is touched by the escaping, so the order of the two steps does
    // not hide any separator.
    return QDir::toNativeSeparators(folder).toHtmlEscaped().replace(
        QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
}
} // namespace

TfrmInfo::TfrmInfo(AppContext &context, QWidget *owner) : QDialog(owner), m_context(context)
{
    setObjectName(QStringLiteral("frmInfo"));
    FixedWindow::setup(this, QStringLiteral(" Informazioni su Zafferina 3.0"), {473, 579});
    GradientBackground::apply(this, Qt::black, Qt::white);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry(15, 15, 443, 549);
    new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 425, 72}, Qt::white, Qt::white, panel);
    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/help/info_heading.svg")), panel))
        ->setGeometry(24, 16, 392, 54);

    // What the program is and who makes it, in white on a dark plate: the background grows too
    // light beneath the lower lines for white text to read.
    new ShapeRect(QStringLiteral("shpInformazioni"), {8, 92, 425, 300}, QColor(0x22, 0x22, 0x22),
                  QColor(0xF2, 0xB7, 0x05), panel);
    (new PictureButton(QStringLiteral("icoLogo"),
                       Artwork::svg(QStringLiteral(":/art/launcher/logo.svg")), panel))
        ->setGeometry(174, 104, 94, 67);
    // Escaped before it goes into the label, because the label is rich text.
    const QString maker = QString::fromUtf16(BuildConfig::Maker);
    auto *about = new QLabel(panel);
    about->setObjectName(QStringLiteral("lblInformazioni"));
    about->setTextFormat(Qt::RichText);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    about->setGeometry(16, 176, 409, 210);
    // Each arg fills the lowest placeholder still left: the version fills %1, the year fills %2,
    // and the last call fills %3 and %4 together. The year is read when the dialog is built, not
    // at compile time.
    about->setText(
        QStringLiteral(
            "<div style='color:#FFFFFF; font-family:Verdana; font-size:13px;'>"
            "<p style='font-size:26px; font-weight:bold; color:#F2B705;'>Zafferina %1</p>"
            "<p>Il software per gli amanti della buona tavola:<br>archivio ricette e stampa menu "
            "per ristoranti, trattorie e pizzerie.</p>"
            "<p style='margin-top:14px;'>Copyright &copy; %2 %3<br>Software libero: GNU GPL, versione 3 o successiva.</p>"
            "<p style='margin-top:14px;'>Gli archivi e le foto sono conservati nella cartella "
            "%4: per farne una copia di sicurezza basta copiare la cartella.</p></div>")
            .arg(QString::fromUtf16(BuildConfig::Version))
            .arg(QDate::currentDate().year())
            .arg(maker.toHtmlEscaped(), folderText(m_context.programFolder())));
    // Parented to the dialog rather than the panel, so its geometry is in dialog coordinates. The
    // Close button's geometry is in panel coordinates, offset by the panel's 15-pixel origin.
    auto *support = new QLabel(
        QStringLiteral("Per domande e suggerimenti scrivi all'assistenza tecnica:"), this);
    support->setObjectName(QStringLiteral("lblAssistenza"));
    support->setFont(Controls::font(QStringLiteral("Verdana"), 12));
    support->setWordWrap(true);
    support->setGeometry(15, 488, 265, 34);

    auto *btnChiudi =
        Controls::button(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                         {280, 504, 161, 41}, Controls::font(QStringLiteral("Verdana"), 12));
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);

    auto *imgEmail = new PictureButton(QStringLiteral("imgEmail"),
                                       Artwork::svg(QStringLiteral(":/art/help/email.svg")), this);
    imgEmail->setGeometry(15, 531, 23, 16);
    auto *lnkWeb = new LinkLabel(QStringLiteral("lnkWeb"),
                                 QString::fromUtf16(BuildConfig::SupportMail), {46, 528}, this);
    lnkWeb->attachIcon(imgEmail);
    // The lambda uses the stored context reference, so the context must outlive the dialog.
    connect(lnkWeb, &LinkLabel::clicked, this,
            [this] { TMisc::Open(m_context.shell(), mailCommand()); });
    // Keyboard focus starts on Close, so Space closes the dialog straight away.
    btnChiudi->setFocus();
}

// Static, and built only from BuildConfig values, so it gives the same text every time. The double
// quotes are characters of the returned string itself, and the caller passes them on as they are.
QString TfrmInfo::mailCommand()
{
    // Subject and body go in as they are, without percent-encoding.
    return u'"' + QStringLiteral("mailto:") + QString::fromUtf16(BuildConfig::SupportMail) +
           QStringLiteral("?subject=Software Zafferina 3.0&body=Salve, desidererei avere le "
                          "seguenti informazioni sul software in oggetto:") +
           u'"';
}
