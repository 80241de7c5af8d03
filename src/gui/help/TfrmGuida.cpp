/*
 * Builds a fixed-size help dialog on a centred panel: a heading picture, a crimson title, a
 * read-only text box, a PDF link with its icon and a close button. showTopic fills the title and
 * text into a fresh dialog and runs it modally. The link asks the context for the guide file and
 * hands it, quoted, to the shell.
 */
#include "gui/help/TfrmGuida.h"

#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/LinkLabel.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "reports/art/Artwork.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(AppContext &context, QWidget *owner) : QDialog(owner), m_context(context)
{
    setObjectName(QStringLiteral("frmGuida"));
    FixedWindow::setup(this, QStringLiteral(" Guida all'utilizzo del software"), {670, 572});
    GradientBackground::apply(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));
    // The child positions below are relative to this 642×540 panel, kept centred in the 670×572
    // client area with margins of 14 and 16 pixels.
    QWidget *panel = FixedWindow::centredPanel(this, {642, 540});

    new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 625, 89}, Qt::white, QColor(0xFF, 0xE4, 0xC4),
                  panel);
    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/help/guide_heading.svg")), panel))
        ->setGeometry(24, 16, 587, 69);
    m_lblTitolo = Controls::label(panel, QStringLiteral("lblTitolo"),
                                  QStringLiteral("Argomento della guida."), {8, 104},
                                  Controls::font(QStringLiteral("Arial"), 16, true));
    QPalette crimson = m_lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    m_lblTitolo->setPalette(crimson);
    m_lblTitolo->setFixedWidth(625);

    m_txtGuida = new QPlainTextEdit(panel);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setGeometry(8, 128, 625, 350);
    m_txtGuida->setFont(Controls::font(QStringLiteral("Verdana"), 12, true));
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto *imgPDF = new PictureButton(QStringLiteral("imgPDF"),
                                     Artwork::svg(QStringLiteral(":/art/help/pdf.svg")), panel);
    imgPDF->setGeometry(8, 496, 27, 27);
    auto *lnkWeb =
        new LinkLabel(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"),
                      {44, 500}, panel);
    // The PDF icon presses and clicks like the link text itself.
    lnkWeb->attachIcon(imgPDF);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::openPdf);

    auto *btnChiudi =
        Controls::button(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                         {472, 488, 161, 41}, Controls::font(QStringLiteral("Verdana"), 12));
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    // The keyboard starts on Chiudi when the dialog opens.
    btnChiudi->setFocus();
}

void TfrmGuida::showTopic(AppContext &context, QWidget *owner, const QString &title,
                          const QString &text)
{
    // A stack object, destroyed when exec returns, so each topic gets a new dialog.
    TfrmGuida guide(context, owner);
    guide.m_lblTitolo->setText(title);
    guide.m_txtGuida->setPlainText(text);
    FixedWindow::centreOnScreen(&guide);
    guide.exec();
}

void TfrmGuida::openPdf()
{
    const QString path = QDir::toNativeSeparators(m_context.guideFile());
    // The path goes in double quotes, the form TMisc takes for file paths.
    TMisc::Open(m_context.shell(), u'"' + path + u'"');
}
