/*
 * Shows one archive in a grid and writes the grid to a worksheet file beside the program. The
 * constructor builds a fixed-size window with picture buttons, the grid and a blue info bar whose
 * text the buttons' hints replace. It also schedules fillGrid for after the first paint, so the
 * window is on screen before the archive is read. An export click first commits any open cell
 * edit. It then asks for confirmation, writes the file through a temporary writer, and offers to
 * open the result in the shell.
 */
#include "gui/output/ExportWindow.h"

#include "core/archive/IoError.h"
#include "core/export/ExportTable.h"
#include "core/files/WholeFileWriter.h"
#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/common/StatusHints.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "gui/help/TfrmGuida.h"
#include "gui/output/ExportGridModel.h"
#include "gui/search/FirstPaint.h"
#include "platform/Dialogs.h"
#include "reports/art/Artwork.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

const QString ExportWindow::ExportQuestion = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString ExportWindow::OpenQuestion =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole "
                   "aprire il file di Excel?");
const QString ExportWindow::ExportFailure =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi "
                   "che il file di Excel non sia già aperto.");
const QString ExportWindow::ReadyText = QStringLiteral("Esportazione archivio in Microsoft Excel.");

namespace {

// Height in pixels of every grid row; buildGrid fixes the row header sections to it so rows cannot
// be resized.
constexpr int RowHeight = 21;
const QColor SlateBlue(0x6A, 0x5A, 0xCD);

// Creates an art button on the panel from ":/art/export/<art>.svg". Buttons made with clickable
// false serve as decoration only.
PictureButton *picture(QWidget *panel, const QString &name, const QString &art, const QRect &place,
                       bool clickable)
{
    auto *button = new PictureButton(
        name, Artwork::svg(QStringLiteral(":/art/export/%1.svg").arg(art)), panel);
    button->setGeometry(place);
    button->setClickable(clickable);
    return button;
}

} // namespace

// The table is held by reference, so the ExportTable passed in must outlive the window; it feeds
// both the grid model and the export file name.
ExportWindow::ExportWindow(AppContext &context, QWidget *owner, const ExportTable &table,
                           const QString &objectName, const QString &caption,
                           GuideTexts::Topic topic)
    : QDialog(owner), m_context(context), m_table(table), m_topic(std::move(topic))
{
    setObjectName(objectName);
    FixedWindow::setup(this, caption, {862, 560});
    QPalette solid = palette();
    solid.setColor(QPalette::Window, QColor(0xEE, 0xED, 0xED));
    setPalette(solid);
    setAutoFillBackground(true);
    // Every rectangle below is relative to this 837x533 panel, which is centred inside the 862x560
    // client area.
    QWidget *panel = FixedWindow::centredPanel(this, {837, 533});

    auto *shpSfondo =
        new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 821, 65}, Qt::white, Qt::white, panel);
    picture(panel, QStringLiteral("imgLogo"), QStringLiteral("banner"), {13, 13, 505, 55}, false);
    picture(panel, QStringLiteral("icoHand"), QStringLiteral("hand"), {528, 32, 31, 25}, false);
    auto *cmdEsporta = picture(panel, QStringLiteral("cmdEsporta"), QStringLiteral("export"),
                               {566, 15, 49, 50}, true);
    auto *cmdGuida =
        picture(panel, QStringLiteral("cmdGuida"), QStringLiteral("help"), {670, 13, 50, 55}, true);
    auto *cmdEsci =
        picture(panel, QStringLiteral("cmdEsci"), QStringLiteral("exit"), {766, 15, 40, 50}, true);

    m_grid = new QTableView(panel);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_grid->setGeometry(8, 80, 821, 409);
    // Must follow the creation of m_grid, because buildGrid sets the model and column widths on
    // it.
    buildGrid();

    auto *shpInfo =
        new ShapeRect(QStringLiteral("shpInfo"), {8, 493, 821, 32}, SlateBlue, SlateBlue, panel);
    m_panInfo = Controls::label(panel, QStringLiteral("panInfo"), ReadyText, {14, 499},
                                Controls::font(QStringLiteral("Tahoma"), 12));
    m_panInfo->setFixedWidth(809);
    QPalette white = m_panInfo->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_panInfo->setPalette(white);

    // Each button's hint appears in m_panInfo while the mouse is over that button.
    auto *hints = new StatusHints(m_panInfo, this);
    hints->addHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->addHint(cmdGuida,
                   QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->addHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The cells lie on the grid's viewport, which takes the mouse moves over them.
    const QList<QWidget *> surfaces = {this, panel, m_grid, m_grid->viewport(), shpInfo, shpSfondo};
    for (QWidget *surface : surfaces)
        hints->addBackground(surface);

    connect(cmdEsporta, &PictureButton::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &ExportWindow::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &QDialog::close);
    // Filling waits for the first paint, so a large archive does not delay the window's
    // appearance; filled() turns true once the attempt has run.
    FirstPaint::then(this, [this] { fillGrid(); });
}

// Creates the model over m_table and gives each grid column the width of the table column at the
// same index.
void ExportWindow::buildGrid()
{
    m_model = new ExportGridModel(m_table, this);
    m_grid->setModel(m_model);
    for (int c = 0; c < m_table.columns.size(); ++c)
        m_grid->setColumnWidth(c, m_table.columns[c].width);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->setAlternatingRowColors(true);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// The file name comes from the table and is resolved by the context, so the menu and recipe
// windows each write their own file.
QString ExportWindow::exportPath() const
{
    return m_context.filePath(m_table.fileName);
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring comes after the base show so it uses the window's final size.
    FixedWindow::centreOnScreen(this);
}

void ExportWindow::fillGrid()
{
    try {
        // The archive file is named by the table's record format. On an IoError the model keeps
        // whatever rows it had loaded before the error.
        m_model->load(m_context.filePath(m_table.format.archiveName.toString()));
    } catch (const IoError &) {
        // Silently: the grid shows what was read.
    }
    // Set even after a failed read, so filled() means the load was attempted, not that it
    // succeeded.
    m_filled = true;
}

bool ExportWindow::writeFile() const
{
    // Replaced whole or not at all: a failure keeps the earlier export.
    WholeFileWriter file(exportPath());
    // The && chain stops at the first failure, so commit runs only after a successful open and a
    // complete write.
    return file.open() && m_model->grid().write(*file.device()) && file.commit();
}

void ExportWindow::cmdEsportaClick()
{
    // A cell still being edited counts as it shows: taking the focus commits it.
    if (const QWidget *editor = QApplication::focusWidget();
        editor && m_grid->viewport()->isAncestorOf(editor))
        m_grid->setFocus();
    // Order: confirm, write, then offer to open. Refusing the first question writes nothing.
    Dialogs &dialogs = m_context.dialogs();
    if (!dialogs.question(this, ExportQuestion))
        return;
    // On failure ExportFailure is shown and the open question is skipped.
    if (!writeFile()) {
        dialogs.plain(this, ExportFailure);
        return;
    }
    // The path is quoted and given native separators so that a folder name with spaces reaches the
    // shell as one argument.
    if (dialogs.question(this, OpenQuestion))
        TMisc::Open(m_context.shell(), u'"' + QDir::toNativeSeparators(exportPath()) + u'"');
}

void ExportWindow::cmdGuidaClick()
{
    TfrmGuida::showTopic(m_context, this, m_topic.title, m_topic.text());
}
