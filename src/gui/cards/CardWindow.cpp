/*
 * Provides the frame that both card windows share and moves one archive card between on-screen
 * controls and the archive file. The constructor builds a centred panel, a status line and the
 * hint tracker. Each add method then places a control and, for record fields, stores a (field
 * index, control) pair in m_fields; loadRecord, recordFromFields, clearCard and fieldText all walk
 * that list. Navigation and saving open an ArchiveFile only for the length of one step.
 * m_shownBytes and m_shownNumber remember the card as it was last read or saved here, so an update
 * can tell whether another copy has changed it since. clearCard uses the flag, the position label
 * and firstField() without checking them, so a subclass must add them before the window is first
 * shown.
 */
#include "gui/cards/CardWindow.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/TextRules.h"
#include "gui/common/ButtonShortcuts.h"
#include "gui/common/Controls.h"
#include "gui/common/EnterChain.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/common/StatusHints.h"
#include "gui/common/WaitCursor.h"
#include "gui/context/AppContext.h"
#include "gui/help/TfrmGuida.h"
#include "gui/launcher/TfrmAvvio.h"
#include "reports/art/Artwork.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Top colour of the window's gradient and of every gradient shape; both fade from it to white.
const QColor WindowTop(0x42, 0x7A, 0xA8);

// Another copy writing holds the archive a moment; one that holds it longer gets the
// access-failure message, and the window answers all the while.
ArchiveFile::LockWait responsiveWait(WaitCursor &cursor)
{
    // The lambda holds the cursor by reference, so the WaitCursor must outlive every use of the
    // returned LockWait; both callers create it in the same scope as the archive call.
    ArchiveFile::LockWait wait;
    wait.whileWaiting = [&cursor] {
        cursor.show();
        // Repaints and timers keep running, but clicks and keys are held back, so no second save
        // or navigation can start while this one waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return wait;
}
} // namespace

const QString CardWindow::AccessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere "
    "i privilegi di scrittura nella cartella di installazione del programma.");
const QString CardWindow::EmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString CardWindow::Updated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString CardWindow::Inserted =
    QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString CardWindow::DuplicateRefused = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
    "inserita in archivio.");
const QString CardWindow::DuplicateReady = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
    "premere Salva per inserire la scheda in archivio.");

const QString CardWindow::ChangedElsewhere = QStringLiteral(
    "Attenzione: un'altra postazione ha modificato questa scheda dopo che è stata aperta.\r\n\r\n"
    "Si vuole sovrascriverla con le modifiche correnti?\r\n\r\nRispondendo No, le modifiche "
    "correnti vanno perse e si vede la scheda come l'ha salvata l'altra postazione.");

// The format is held by reference, so it must outlive the window.
CardWindow::CardWindow(AppContext &context, const RecordFormat &format, const QString &objectName,
                       const QString &caption)
    : m_context(context), m_format(format)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowIcon(Artwork::programIcon());
    GradientBackground::apply(this, WindowTop, Qt::white);
    resize(ClientSize);
    m_panel = FixedWindow::centredPanel(this, PanelSize);
    // Created here so StatusHints can receive it at once; addStatusLine sets its position and look
    // later.
    m_statusLine = new QLabel(m_panel);
    m_hints = new StatusHints(m_statusLine, this);
    // Window and panel count as background surfaces, so moving the pointer over bare areas empties
    // the status line.
    m_hints->addBackground(this);
    m_hints->addBackground(m_panel);
}

QString CardWindow::archivePath() const
{
    return m_context.filePath(m_format.archiveName.toString());
}

void CardWindow::addShape(const QString &name, const QRect &place, const QColor &fill,
                          const QColor &outline)
{
    // Shapes come before the controls, so they lie beneath them.
    m_hints->addBackground(new ShapeRect(name, place, fill, outline, m_panel));
}

void CardWindow::addGradientShape(const QString &name, const QRect &place)
{
    m_hints->addBackground(new ShapeRect(name, place, WindowTop, Qt::white, Qt::white, m_panel));
}

PictureButton *CardWindow::addButton(const QString &name, const QString &art, const QRect &place,
                                     const QString &hint, std::function<void()> handler)
{
    // The art name selects a resource: art "nuovo" loads ":/art/cards/nuovo.svg".
    auto *button = new PictureButton(
        name, Artwork::svg(QStringLiteral(":/art/cards/%1.svg").arg(art)), m_panel);
    button->setGeometry(place);
    button->setClickable(true);
    // The window is the connection's context, so the handler is disconnected when the window is
    // destroyed.
    connect(button, &PictureButton::clicked, this, std::move(handler));
    // With an empty hint the button is not registered with StatusHints and shows nothing in the
    // status line.
    if (!hint.isEmpty())
        m_hints->addHint(button, hint);
    return button;
}

QLabel *CardWindow::addCaption(const QString &name, const QString &text, const QPoint &at)
{
    return Controls::label(m_panel, name, text, at, Controls::font(QStringLiteral("Verdana"), 12));
}

QLineEdit *CardWindow::addEdit(const QString &name, const QRect &place, int field)
{
    // A field of width 31 allows 30 characters. A width of 1 gives 0, and Controls::edit then
    // installs no limit at all.
    const int capacity = m_format.fields[field].width - 1;
    QLineEdit *edit = Controls::edit(m_panel, name, place,
                                     Controls::font(QStringLiteral("Verdana"), 12, true), capacity);
    // The list keeps the order in which fields were added; fieldText returns the first control
    // bound to a field.
    m_fields.append({field, edit});
    return edit;
}

QPlainTextEdit *CardWindow::addMemo(const QString &name, const QRect &place, int field)
{
    auto *memo = new QPlainTextEdit(m_panel);
    memo->setObjectName(name);
    memo->setGeometry(place);
    memo->setFont(Controls::font(QStringLiteral("Verdana"), 12, true));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves focus to the next control instead of inserting a tab character.
    memo->setTabChangesFocus(true);
    // Framed like the single-line fields, without their focus colour.
    memo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: white; border: 1px solid %1; }")
            .arg(FieldHighlight::Outline.name()));
    m_fields.append({field, memo});
    return memo;
}

QLabel *CardWindow::addHiddenField(const QString &name, int field)
{
    // The label stays hidden, but its text is still loaded from and saved to the record like any
    // other field.
    QLabel *label = Controls::memory(m_panel, name, {0, 0});
    m_fields.append({field, label});
    return label;
}

QCheckBox *CardWindow::addFlag(const QString &name, const QRect &place, const QString &hint)
{
    m_flag = new QCheckBox(name.mid(3), m_panel); // "chkSegnalata" reads "Segnalata"
    m_flag->setObjectName(name);
    m_flag->setGeometry(place);
    m_flag->setFont(Controls::font(QStringLiteral("Arial"), 14));
    m_flag->setCursor(Qt::PointingHandCursor);
    m_hints->addHint(m_flag, hint);
    return m_flag;
}

void CardWindow::addPositionLabel(const QRect &place)
{
    // This label's text is the only store of the card's position; position() parses it back.
    m_lblPosizione = new QLabel(m_panel);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->setGeometry(place);
    m_lblPosizione->setAlignment(Qt::AlignCenter);
    m_lblPosizione->setFont(Controls::font(QStringLiteral("Verdana"), 13, true));
}

void CardWindow::addStatusLine()
{
    // The band of the status line is no background surface: moving over it keeps the text.
    new ShapeRect(QStringLiteral("shpInfo"), {16, 642, 962, 32}, QColor(0x30, 0x30, 0xDD),
                  QColor(0x30, 0x30, 0xDD), m_panel);
    m_statusLine->setObjectName(QStringLiteral("panInfo"));
    m_statusLine->setGeometry(22, 650, 950, 20);
    m_statusLine->setFont(Controls::font(QStringLiteral("Tahoma"), 12));
    QPalette white = m_statusLine->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_statusLine->setPalette(white);
    m_statusLine->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // The label was created in the constructor, before the blue band, so it would lie under the
    // band; raising it keeps the text visible.
    m_statusLine->raise();
}

void CardWindow::setEnterChain(const QList<QPair<QWidget *, QWidget *>> &links)
{
    // The chain is parented to the window and lives as long as it does.
    new EnterChain(links, this);
}

void CardWindow::clearCard()
{
    for (const auto &[field, control] : m_fields)
        setControlText(control, QString());
    m_flag->setChecked(false);
    clearExtras();
    m_lblPosizione->clear();
    // With no shown bytes and position 0, the next save appends a new card and skips the
    // changed-elsewhere check.
    m_shownBytes.clear();
    m_shownNumber = 0;
    firstField()->setFocus();
}

qint64 CardWindow::position() const
{
    // " 12 " gives 12 and an empty label gives 0. "abc" or "-3" throws, and navigate and saveCard
    // report that as an access failure.
    const QString text = TextRules::trim(m_lblPosizione->text());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < 0)
        throw IoError(QStringLiteral("Posizione non valida: %1").arg(text));
    return number;
}

QString CardWindow::controlText(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    // Memos keep their line breaks as CR LF in the archive, as every copy writes them.
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return TextRules::storedLineBreaks(memo->toPlainText());
    // Only the add methods fill m_fields, so any control that is not a line edit or memo is the
    // label of a hidden field.
    return static_cast<const QLabel *>(control)->text();
}

void CardWindow::setControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
        // Puts the cursor at the start, so a long value shows its beginning rather than its end.
        edit->setCursorPosition(0);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        QString plain = text;
        // Reverses storedLineBreaks: the CR LF kept in the archive becomes the plain LF the editor
        // expects.
        memo->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        static_cast<QLabel *>(control)->setText(text);
    }
}

void CardWindow::loadRecord(const Record &record, qint64 number)
{
    for (const auto &[field, control] : m_fields)
        setControlText(control, record.text(field));
    // A record with no flag value leaves the checkbox as it was.
    if (const std::optional<bool> flag = record.flag())
        m_flag->setChecked(*flag);
    m_lblPosizione->setText(QString::number(number));
    // These bytes are what updateCard later compares with the archive.
    m_shownBytes = record.bytes();
    m_shownNumber = number;
    // The hook runs last, after every field, the flag and the position are set.
    afterRecordShown(number);
}

Record CardWindow::recordFromFields() const
{
    // Fields that no control is bound to keep the values of a fresh Record; the flag is always
    // taken from the checkbox.
    Record record(m_format);
    for (const auto &[field, control] : m_fields)
        record.setText(field, controlText(control));
    record.setFlag(m_flag->isChecked());
    return record;
}

QString CardWindow::fieldText(int field) const
{
    for (const auto &[bound, control] : m_fields) {
        if (bound == field)
            return controlText(control);
    }
    return {};
}

void CardWindow::cmdNuovoClick()
{
    clearCard();
}

void CardWindow::navigate(CardNavigation::Step step)
{
    using CardNavigation::Outcome;
    Outcome outcome{Outcome::Nothing};
    try {
        std::optional<Record> shown;
        {
            // The archive lives only in this block, so it is closed before loadRecord runs the
            // subclass hook.
            ArchiveFile archive(archivePath(), m_format.size);
            // position() may throw here as well; CardNavigation decides the outcome from the step,
            // the current position and the card count.
            outcome = CardNavigation::decide(step, position(), archive.count());
            if (outcome.kind == Outcome::Show) {
                archive.seek(outcome.index);
                shown.emplace(m_format, archive.read());
            }
            archive.close();
        }
        if (outcome.clearPosition)
            m_lblPosizione->clear();
        // The archive index counts from 0 and the label from 1: index 0 is shown as "1".
        if (shown)
            loadRecord(*shown, outcome.index + 1);
    } catch (const IoError &) {
        // Any IoError, an unreadable position included, ends here without the empty-archive
        // message.
        m_context.dialogs().failure(this, AccessFailure);
        return;
    }
    // Raised after the try block, when the archive is already closed.
    if (outcome.kind == Outcome::EmptyArchive)
        m_context.dialogs().outcome(this, EmptyArchive);
}

void CardWindow::saveCard(QLineEdit *keyField, const QString &missingKey, Dialogs::Kind failureKind)
{
    // A key made only of blanks counts as missing.
    if (TextRules::trim(keyField->text()).isEmpty()) {
        m_context.dialogs().refused(this, missingKey);
        keyField->setFocus();
        return;
    }
    bool updated = false;
    try {
        const qint64 number = position();
        const Record record = recordFromFields();
        if (number > 0) {
            // False means the user kept the other copy's version, which is already on screen, so
            // no success message follows.
            if (!updateCard(number, record))
                return;
            updated = true;
        } else {
            ArchiveFile archive(archivePath(), m_format.size);
            WaitCursor cursor;
            // The index returned by append, plus one, becomes the label, the same from-1 numbering
            // that navigate shows.
            m_lblPosizione->setText(
                QString::number(archive.append(record.bytes(), responsiveWait(cursor)) + 1));
            archive.close();
        }
        // Whichever path was taken, the written bytes and number become the baseline for the next
        // change check.
        m_shownBytes = record.bytes();
        m_shownNumber = position();
    } catch (const IoError &) {
        // A Plain failure offers only OK; other kinds offer OK and Cancel, and the answer is not
        // used.
        m_context.dialogs().message(this, AccessFailure, failureKind,
                                    failureKind == Dialogs::Kind::Plain
                                        ? Dialogs::Buttons::Ok
                                        : Dialogs::Buttons::OkCancel);
        return;
    }
    afterSaved(position());
    m_context.dialogs().outcome(this, updated ? Updated : Inserted);
}

bool CardWindow::updateCard(qint64 number, const Record &record)
{
    // Only a card shown here from the archive can be compared with what it holds now.
    if (number == m_shownNumber && !m_shownBytes.isEmpty()) {
        std::optional<QByteArray> theirs;
        {
            ArchiveFile archive(archivePath(), m_format.size);
            WaitCursor cursor;
            // updateUnlessChanged takes a 0-based index. An empty result means the card was
            // written; otherwise it holds the bytes now stored in the archive.
            theirs = archive.updateUnlessChanged(number - 1, m_shownBytes, record.bytes(),
                                                 responsiveWait(cursor));
            archive.close();
        }
        if (!theirs)
            return true;
        // Yes falls through to the unconditional write below. No shows the archive's version and
        // reports that nothing was saved.
        if (!m_context.dialogs().question(this, ChangedElsewhere)) {
            loadRecord(Record(m_format, *theirs), number);
            return false;
        }
    }
    // Reached for a card not shown from the archive here, or after the user chose to overwrite;
    // this write does no comparison and passes no lock wait.
    ArchiveFile archive(archivePath(), m_format.size);
    archive.seek(number - 1);
    archive.write(record.bytes());
    archive.close();
    return true;
}

void CardWindow::openGuide(const QString &title, const QString &text)
{
    TfrmGuida::showTopic(m_context, this, title, text);
}

void CardWindow::installShortcuts()
{
    // What users of desktop programs expect; each key presses its toolbar button. In a memo,
    // Page Up/Down and Ctrl+Home/End move through its text instead.
    ButtonShortcuts::install(this, {
                                       {QKeySequence::New, u"cmdNuovo"},
                                       {QKeySequence::Save, u"cmdSalva"},
                                       {QKeySequence::Find, u"cmdTrova"},
                                       {QKeySequence::Print, u"cmdStampa"},
                                       {QKeySequence(Qt::Key_PageUp), u"cmdIndietro"},
                                       {QKeySequence(Qt::Key_PageDown), u"cmdAvanti"},
                                       {QKeySequence(Qt::CTRL | Qt::Key_Home), u"cmdPrimo"},
                                       {QKeySequence(Qt::CTRL | Qt::Key_End), u"cmdUltimo"},
                                       {QKeySequence(Qt::Key_F1), u"cmdGuida"},
                                   });
}

void CardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the window's own buttons exist: they are added after this class's constructor.
    if (!std::exchange(m_shortcutsInstalled, true))
        installShortcuts();
    // Coming back from the task bar is no new showing: only the launcher's opening clears.
    if (!event->spontaneous())
        clearCard();
}

void CardWindow::closeEvent(QCloseEvent *event)
{
    // Closing is always accepted and always brings the launcher back maximised.
    event->accept();
    m_context.avvio()->showMaximized();
}
