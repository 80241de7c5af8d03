/*
 * A maximised modal preview window: a toolbar built from the document's preview options, above a
 * scroll area holding a PreviewPages desk. Zoom is kept as a percentage, with 0 meaning "fit the
 * page width". applyZoom turns it into pixels per millimetre, rescales the desk and scrolls back
 * to the page that was in the middle of the view. The page label follows the vertical scroll bar,
 * and the print button passes that middle page to the PrintService as the current page.
 */
#include "platform/preview/TfrmPreview.h"

#include "platform/PrintService.h"
#include "platform/preview/PreviewPages.h"
#include "reports/art/Artwork.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The zoom choices; 0 fits the page width to the window.
constexpr int ZoomSteps[] = {50, 75, 100, 150, 200, 0};
// 96 pixels per inch divided by 25.4 mm per inch: about 3.78 pixels per millimetre at 100 %.
constexpr double ScreenPixelsPerMm = 96 / 25.4;

} // namespace

TfrmPreview::TfrmPreview(const ReportDocument &document, PrintService &printer, QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(printer),
      m_zoomPercent(document.preview.zoomPercent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + document.name);
    setWindowIcon(Artwork::programIcon());
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("panStrumenti"));
    toolbar->setAutoFillBackground(true);
    buildToolbar(toolbar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagine"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the desk grow to the viewport's size, so pages stay centred when the
    // window is wider than they are.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    // Created without a parent; setWidget hands it to the scroll area, which then owns it.
    m_pages = new PreviewPages(m_document);
    m_scroll->setWidget(m_pages);
    // Every scroll step updates the page label.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TfrmPreview::showPageNumber);

    auto *rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("linStrumenti"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(rule);
    layout->addWidget(m_scroll, 1);
    m_scroll->setFocus();
    // applyZoom reads the viewport, so it must run after the layout is assembled. A fit-to-width
    // zoom is worked out again in resizeEvent once the window has its real size.
    applyZoom();
    // m_lblPagina is always created in buildToolbar, whatever the options say, so the label can be
    // set here.
    showPageNumber();
}

TfrmPreview::~TfrmPreview() = default;

QToolButton *TfrmPreview::addButton(const QString &name, const QString &text, const QString &icon)
{
    // The button has no parent here; adding it to the row gives it to the toolbar.
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(28, 29));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard with the pages, which scroll on the arrow keys.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TfrmPreview::buildToolbar(QWidget *toolbar)
{
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    const PreviewOptions &options = m_document.preview;
    if (options.printButton) {
        QToolButton *print = addButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                       QStringLiteral(":/art/preview/print.svg"));
        print->setToolTip(QStringLiteral("Stampa il documento"));
        connect(print, &QToolButton::clicked, this, &TfrmPreview::printDocument);
        row->addWidget(print);
    }
    if (options.zoomButton) {
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("imgZoom"));
        icon->setPixmap(QIcon(QStringLiteral(":/art/preview/zoom.svg"))
                            .pixmap(QSize(28, 29), devicePixelRatioF()));
        row->addWidget(icon);
        m_cmbZoom = new QComboBox;
        m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
        m_cmbZoom->setToolTip(QStringLiteral("Ingrandimento"));
        m_cmbZoom->setFocusPolicy(Qt::TabFocus);
        // Each item's data holds its percentage, 0 for page width; chooseZoom reads it back.
        for (int percent : ZoomSteps)
            m_cmbZoom->addItem(percent ? QStringLiteral("%1 %").arg(percent)
                                       : QStringLiteral("Larghezza pagina"),
                               percent);
        // A template may ask for a zoom of its own.
        if (m_cmbZoom->findData(m_zoomPercent) < 0)
            m_cmbZoom->addItem(QStringLiteral("%1 %").arg(m_zoomPercent), m_zoomPercent);
        // After the optional extra item above, findData always finds the starting zoom.
        m_cmbZoom->setCurrentIndex(m_cmbZoom->findData(m_zoomPercent));
        // activated fires only on the user's choice, not on setCurrentIndex above, so building the
        // list does not re-zoom.
        connect(m_cmbZoom, &QComboBox::activated, this, &TfrmPreview::chooseZoom);
        row->addWidget(m_cmbZoom);
    }
    if (options.fullScreenButton) {
        m_btnSchermoIntero =
            addButton(QStringLiteral("btnSchermoIntero"), QStringLiteral("Schermo intero"),
                      QStringLiteral(":/art/preview/fullscreen.svg"));
        m_btnSchermoIntero->setCheckable(true);
        m_btnSchermoIntero->setToolTip(QStringLiteral("Mostra l'anteprima a schermo intero"));
        connect(m_btnSchermoIntero, &QToolButton::toggled, this, &TfrmPreview::setFullScreen);
        row->addWidget(m_btnSchermoIntero);
    }
    row->addStretch(1);
    m_lblPagina = new QLabel;
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    row->addWidget(m_lblPagina);
    row->addSpacing(12);
    if (options.closeButton) {
        QToolButton *close = addButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                       QStringLiteral(":/art/preview/close.svg"));
        close->setToolTip(QStringLiteral("Chiudi l'anteprima"));
        // Accepting ends exec() in preview().
        connect(close, &QToolButton::clicked, this, &QDialog::accept);
        row->addWidget(close);
    }
}

int TfrmPreview::currentPage() const
{
    // The page that holds the middle of the visible area.
    const int middle = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 2;
    return m_pages->pageAt(middle);
}

void TfrmPreview::chooseZoom(int index)
{
    m_zoomPercent = m_cmbZoom->itemData(index).toInt();
    applyZoom();
}

void TfrmPreview::applyZoom()
{
    // The page is read before the scale changes; afterwards pageRect gives that page's new top.
    const int page = currentPage();
    double scale = ScreenPixelsPerMm * m_zoomPercent / 100.0;
    if (m_zoomPercent == 0 && m_pages->widestPageMm() > 0) {
        // Example: a viewport 900 wide leaves 852 after the margins, so an A4 page (210 mm) gets
        // about 4.06 px/mm. Very narrow windows never go below 1 px/mm.
        const int room = m_scroll->viewport()->width() - 2 * PreviewPages::Margin;
        scale = std::max(1.0, room / m_pages->widestPageMm());
    }
    m_pages->setScale(scale);
    // Stay on the page that was being read.
    m_pages->resize(m_pages->minimumSize().expandedTo(m_scroll->viewport()->size()));
    // Scrolling to the page's top minus Margin puts it just under the view's top edge. The first
    // page gives 0.
    m_scroll->verticalScrollBar()->setValue(m_pages->pageRect(page).top() - PreviewPages::Margin);
}

void TfrmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only a fit-to-width zoom depends on the window's width; fixed percentages keep their scale.
    if (m_zoomPercent == 0)
        applyZoom();
}

void TfrmPreview::printDocument()
{
    // The print result is not used: a cancelled or failed print leaves the preview open with
    // nothing reported.
    m_printer.print(this, m_document, currentPage());
}

void TfrmPreview::setFullScreen(bool on)
{
    // Leaving full screen returns to the maximised state, not to a normal window.
    setWindowState(on ? Qt::WindowFullScreen : Qt::WindowMaximized);
}

void TfrmPreview::showPageNumber()
{
    // The page is shown 1-based, as "Pagina 3 di 7".
    m_lblPagina->setText(
        QStringLiteral("Pagina %1 di %2").arg(currentPage() + 1).arg(m_document.pages.size()));
}
