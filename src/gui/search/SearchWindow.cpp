/*
 * Builds the criteria panel over the shared result window, whose own panel stays hidden until a
 * search has listed something. Each Criterion becomes a label, an edit box and a highlight
 * rectangle, linked by Tab and Enter. Cerca collects the edit texts into SearchCriteria, lists the
 * archive's matches through fillList and then swaps the criteria panel for the list panel; on a
 * read failure the criteria panel stays, with a message.
 */
#include "gui/search/SearchWindow.h"

#include "core/archive/IoError.h"
#include "core/archive/TextRules.h"
#include "gui/cards/CardWindow.h"
#include "gui/common/Controls.h"
#include "gui/common/EnterChain.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "platform/Dialogs.h"
#include "reports/art/Artwork.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SearchWindow::SearchWindow(AppContext &context, QWidget *owner, const RecordFormat &format,
                           const Look &look, const QList<Criterion> &criteria,
                           const QList<Decoration> &decorations)
    : ResultListWindow(context, owner, format, look)
{
    // Hidden here and shown by btnCercaClick after a completed search; both panels take the same
    // place in the window.
    panContainer()->hide();
    m_panAvvio = FixedWindow::centredPanel(this, {833, 529});
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);

    new ShapeRect(QStringLiteral("shpSpiega"), {8, 8, 817, 78}, Qt::white, Qt::white, m_panAvvio);
    (new PictureButton(QStringLiteral("imgSpiega"),
                       Artwork::svg(QStringLiteral(":/art/search/hand_magnifier.svg")), m_panAvvio))
        ->setGeometry(18, 16, 58, 55);
    // Name, text and vertical position of the three instruction lines, all placed at x 88.
    const struct
    {
        const char16_t *name;
        const char16_t *text;
        int y;
    } instructions[] = {
        {u"lblRigo04",
         u"Immettere nei campi prescelti una o più parole consecutive presenti "
         u"nelle schede da trovare e premere il pulsante Cerca.",
         18},
        {u"lblRigo05", u"Lasciare in bianco tutti gli altri campi.", 38},
        {u"lblRigo06",
         u"Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente.", 58},
    };
    for (const auto &line : instructions)
        Controls::label(m_panAvvio, QString::fromUtf16(line.name), QString::fromUtf16(line.text),
                        {88, line.y}, verdana);
    new ShapeRect(QStringLiteral("shpSfondoCampi"), {8, 96, 817, 382}, QColor(0xBE, 0xC4, 0xCA),
                  Qt::white, Qt::white, m_panAvvio);
    new ShapeRect(QStringLiteral("shpCampi"), {24, 112, 97, 349}, Qt::white, Qt::white, m_panAvvio);
    for (const Decoration &picture : decorations)
        (new PictureButton(
             QString::fromUtf16(picture.name),
             Artwork::svg(QStringLiteral(":/art/search/%1.svg").arg(QStringView(picture.art))),
             m_panAvvio))
            ->setGeometry(picture.place);

    QList<QPair<QWidget *, QWidget *>> chain;
    QLineEdit *previous = nullptr;
    for (const Criterion &c : criteria) {
        Controls::label(m_panAvvio, QString::fromUtf16(c.caption), QString::fromUtf16(c.text),
                        c.labelAt, verdana);
        // The highlight frame is the edit box grown by 4 pixels on each side: an edit at (130,120)
        // sized 200 by 22 gets a frame at (126,116) sized 208 by 30.
        auto *highlight = new HighlightRect(QString::fromUtf16(c.highlight),
                                            c.edit.adjusted(-4, -4, 4, 4), m_panAvvio);
        QLineEdit *edit = Controls::edit(m_panAvvio, QString::fromUtf16(c.field), c.edit,
                                         Controls::font(QStringLiteral("Verdana"), 12, true));
        FieldHighlight::installRectangle(edit, highlight);
        // Each edit after the first is reached by Tab and by Enter from the one before it.
        if (previous) {
            setTabOrder(previous, edit);
            chain.append(QPair<QWidget *, QWidget *>(previous, edit));
        }
        previous = edit;
        m_criteria.append({edit, c.recordField});
    }
    // Enter in the last edit goes back to the first; this and showEvent take m_criteria.first(),
    // so criteria needs at least one entry.
    chain.append(QPair<QWidget *, QWidget *>(previous, m_criteria.first().first));
    new EnterChain(chain, this);

    auto *btnAnnulla = Controls::button(m_panAvvio, QStringLiteral("btnAnnulla"),
                                        QStringLiteral("Chiudi"), {8, 488, 150, 30}, verdana);
    auto *btnCerca = Controls::button(m_panAvvio, QStringLiteral("btnCerca"),
                                      QStringLiteral("Cerca"), {675, 488, 150, 30}, verdana);
    m_lblAttendere = Controls::label(m_panAvvio, QStringLiteral("lblAttendere"),
                                     QStringLiteral("Ricerca schede in corso. Attendere..."),
                                     {177, 494}, verdana);
    QPalette cyan = m_lblAttendere->palette();
    cyan.setColor(QPalette::WindowText, QColor(0x00, 0x8B, 0x8B));
    m_lblAttendere->setPalette(cyan);
    m_lblAttendere->hide();
    m_lblConta = Controls::memory(m_panAvvio, QStringLiteral("lblConta"), {644, 494});
    // Starts at 0; each Cerca sets it to the number of filled criteria.
    m_lblConta->setText(QStringLiteral("0"));
    m_lblMemory = Controls::memory(m_panAvvio, QStringLiteral("lblMemory"), {537, 493});

    // The wait line shows as soon as the button goes down, before the search runs.
    connect(btnCerca, &QPushButton::pressed, m_lblAttendere, [this] {
        m_lblAttendere->show();
        // repaint paints at once rather than on a later pass of the event loop, which the search
        // run from the clicked handler keeps busy.
        m_lblAttendere->repaint();
    });
    connect(btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
}

QString SearchWindow::mode() const
{
    return TextRules::trim(m_lblMemory->text());
}

void SearchWindow::showEvent(QShowEvent *event)
{
    ResultListWindow::showEvent(event);
    txtTrova()->clear();
    // Focus goes to the first criterion box, and the find box is emptied each time the window
    // shows.
    m_criteria.first().first->setFocus();
}

void SearchWindow::btnCercaClick()
{
    SearchCriteria criteria;
    for (const auto &[edit, field] : m_criteria)
        criteria.add(field, edit->text());
    // Counted before searching; with every box blank the count shows 0 and the search still runs.
    m_lblConta->setText(QString::number(criteria.filledCount()));
    try {
        fillList([&](QStringList &lines) {
            ArchiveSearch::search(archivePath(), format(), criteria, lineOf(), lines);
        });
    } catch (const IoError &) {
        // The list keeps whatever fillList listed before the failure, but the panels are not
        // swapped, so the criteria stay on screen.
        context().dialogs().plain(this, CardWindow::AccessFailure);
        return;
    }
    // Only a completed search swaps the panels and moves focus to the find box.
    setCountText();
    panContainer()->show();
    m_panAvvio->hide();
    txtTrova()->clear();
    txtTrova()->setFocus();
}
