/*
 * Builds the shared result window on one fixed panel: banner, instructions, find row, a monospace
 * list of result lines, and the Chiudi and Stampa buttons. Subclasses fill the list through
 * fillList, which always ends by sorting the lines and setting them into the model. Trova walks
 * the lines with the finder from the selected row, Stampa prints them under the look's title, and
 * a double click looks up the selected line's cards in the archive again, hands each to the
 * subclass's handBack and closes the window.
 */
#include "gui/search/ResultListWindow.h"

#include "core/archive/IoError.h"
#include "core/search/ResultLines.h"
#include "gui/common/Controls.h"
#include "gui/common/EnterChain.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/search/ResultListView.h"
#include "platform/Dialogs.h"
#include "platform/PrintService.h"
#include "reports/art/Artwork.h"
#include "reports/pages/ListPrint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

const QString ResultListWindow::EmptyList =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

namespace {

const QColor DarkCyan(0x00, 0x8B, 0x8B);

// Only the text colour changes; the widget's other palette roles stay as they were.
void colour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

ResultListWindow::ResultListWindow(AppContext &context, QWidget *owner, const RecordFormat &format,
                                   const Look &look)
    : QDialog(owner), m_context(context), m_format(format),
      m_printTitle(QString::fromUtf16(look.printTitle))
{
    // The Look's texts are copied into QStrings; only the print title is kept past construction.
    setObjectName(QString::fromUtf16(look.objectName));
    FixedWindow::setup(this, QString::fromUtf16(look.caption), {862, 560});
    GradientBackground::apply(this, Qt::black, Qt::white);
    // All the positions below are relative to this panel, which every control is a child of.
    m_panel = FixedWindow::centredPanel(this, {833, 529});

    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    (new PictureButton(
         QStringLiteral("imgLogo"),
         Artwork::svg(QStringLiteral(":/art/search/%1.svg").arg(QStringView(look.banner))),
         m_panel))
        ->setGeometry(8, 8, 817, 53);
    // The two lines lie on the dark upper part of the window: light text keeps them legible.
    QLabel *first = Controls::label(
        m_panel, QStringLiteral("lblRigo01"),
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                       "elenco da cercare e premere il pulsante Trova."),
        {8, 66}, verdana);
    QLabel *second =
        Controls::label(m_panel, QStringLiteral("lblRigo02"),
                        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa "
                                       "chiave di ricerca, fare di nuovo clic su Trova."),
                        {8, 82}, verdana);
    colour(first, QColor(0xF0, 0xF0, 0xF0));
    colour(second, QColor(0xF0, 0xF0, 0xF0));
    new ShapeRect(QStringLiteral("shpLente"), {8, 104, 81, 57}, Qt::white, Qt::white, m_panel);
    (new PictureButton(QStringLiteral("imgLente"),
                       Artwork::svg(QStringLiteral(":/art/search/magnifier.svg")), m_panel))
        ->setGeometry(16, 112, 64, 41);
    new ShapeRect(QStringLiteral("shpSfondo"), {96, 104, 729, 57}, Qt::black, Qt::white, Qt::white,
                  m_panel);
    m_txtTrova = Controls::edit(m_panel, QStringLiteral("txtTrova"), {112, 122, 593, 22},
                                Controls::font(QStringLiteral("Verdana"), 12, true));
    auto *btnTrova = Controls::button(m_panel, QStringLiteral("btnTrova"), QStringLiteral("Trova"),
                                      {710, 117, 105, 30}, verdana);
    new ShapeRect(QStringLiteral("shpLista"), {8, 168, 817, 313}, Qt::black, Qt::white, Qt::white,
                  m_panel);
    m_list = new ResultListView(m_panel);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_list->setGeometry(16, 176, 801, 273);
    // A monospace font keeps the columns of the result lines aligned from row to row.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(12);
    courier.setStyleHint(QFont::Monospace);
    m_list->setFont(courier);
    // Both bars always show, so the list area keeps its size whether or not the lines overflow it.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QLabel *hint = Controls::label(
        m_panel, QStringLiteral("lblRigo03"),
        QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
        {16, 456}, verdana);
    colour(hint, QColor(0xDC, 0x14, 0x3C));
    // Only windows whose Look asks for it get the count label; elsewhere m_lblTrovate stays null
    // and setCountText does nothing.
    if (look.countLabel) {
        m_lblTrovate = Controls::label(m_panel, QStringLiteral("lblTrovate"),
                                       QStringLiteral("Il presente elenco contiene 0 schede."),
                                       {177, 494}, verdana);
        colour(m_lblTrovate, DarkCyan);
    }
    auto *btnChiudi = Controls::button(m_panel, QStringLiteral("btnChiudi"),
                                       QStringLiteral("Chiudi"), {8, 488, 150, 30}, verdana);
    auto *btnStampa = Controls::button(m_panel, QStringLiteral("btnStampa"),
                                       QStringLiteral("Stampa"), {675, 488, 150, 30}, verdana);
    setTabOrder(m_txtTrova, btnTrova);
    setTabOrder(btnTrova, m_list);
    setTabOrder(m_list, btnStampa);

    // Enter in the find box moves to Trova without pressing it.
    new EnterChain({{m_txtTrova, btnTrova}}, this);
    connect(btnTrova, &QPushButton::clicked, this, &ResultListWindow::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &ResultListWindow::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &ResultListView::doubleClickedAnywhere, this,
            &ResultListWindow::lstRecordsDoubleClick);
}

QString ResultListWindow::archivePath() const
{
    return m_context.filePath(m_format.archiveName.toString());
}

const QStringList &ResultListWindow::lines() const
{
    return m_list->lines()->lines();
}

void ResultListWindow::fillList(const std::function<void(QStringList &lines)> &collect)
{
    // Cleared first, so while collect runs the view shows no stale lines.
    m_list->lines()->clear();
    QStringList lines;
    // Whatever happens, the lines read are listed, sorted once.
    const auto list = qScopeGuard([&] {
        ResultLines::sort(lines);
        m_list->lines()->setLines(std::move(lines));
        // Set after the lines: at ItemWidth, 1600 pixels, each row is wider than the 801-pixel
        // list, so long lines scroll sideways.
        m_list->setItemWidth(ItemWidth);
    });
    collect(lines);
}

void ResultListWindow::setCountText()
{
    if (m_lblTrovate) {
        // The text follows the number of lines now listed; adjustSize lets a longer number widen
        // the label.
        m_lblTrovate->setText(ResultLines::countText(lines().size()));
        m_lblTrovate->adjustSize();
    }
}

void ResultListWindow::btnTrovaClick()
{
    // With nothing listed the finder is never called; the user gets EmptyList instead.
    if (lines().isEmpty()) {
        m_context.dialogs().plain(this, EmptyList);
        return;
    }
    // From the selected line: a line deselected by a ctrl+click is no start.
    const int row = m_finder.next(lines(), m_list->selectedRow(), m_txtTrova->text());
    // A negative row, meaning no match, leaves the selection as it was.
    if (row >= 0)
        m_list->selectRow(row);
}

void ResultListWindow::btnStampaClick()
{
    // Prints the lines as the model stores them, so control characters reach prepareList
    // unchanged.
    m_context.printService().print(this, prepareList(m_printTitle, lines()));
}

void ResultListWindow::lstRecordsDoubleClick()
{
    // Anywhere in the list, below the lines too: the selected line is the one handed back;
    // with none (an empty list) the window just closes.
    if (const int row = m_list->selectedRow(); row >= 0) {
        try {
            // The selected line is matched against the archive again; each card hits reports goes
            // to handBack with its number.
            ArchiveSearch::hits(
                archivePath(), m_format, lineOf(), lines()[row],
                [this](const Record &card, qint64 number) { handBack(card, number); });
        } catch (const IoError &) {
            // The window closes all the same; cards met so far have been handed back.
        }
    }
    // Closed after success, after IoError and with no selection alike.
    close();
}
