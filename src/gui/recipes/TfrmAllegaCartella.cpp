/*
 * Builds a fixed-size dialog of SlotCount attachment slots stacked SlotStep pixels apart, each
 * with a read-only file name, a clear image, Sfoglia, Apri and a description. Sfoglia copies the
 * chosen file at once into the attachment folder under the program folder, and the slot shows the
 * name only if the copy succeeded or an existing entry was kept. Apri hands the folder's copy to
 * the shell. The clear image empties only the name. Applica writes the trimmed names and
 * descriptions into the recipe window's lblFileNN and lblDescNN labels, and does so only when
 * lblMemory reads "ricette".
 */
#include "gui/recipes/TfrmAllegaCartella.h"

#include "core/archive/TextRules.h"
#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "gui/recipes/AttachmentFolder.h"
#include "gui/recipes/TfrmRicette.h"
#include "reports/art/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString TfrmAllegaCartella::BrowseTitle = QStringLiteral("Selezionare il file da allegare:");
const QString TfrmAllegaCartella::BrowseFilter = QStringLiteral("Tutti i file (*.*)");
const QString TfrmAllegaCartella::OverwriteQuestion =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                   "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
// Filled in copyIntoFolder with the trimmed name and the problem text returned by the
// AttachmentFolder checks.
const QString TfrmAllegaCartella::CopyFailed =
    QStringLiteral("Attenzione: non è stato possibile allegare il file \"%1\".\r\n\r\n%2");

namespace {

// Vertical distance between slots: slot 2's frame sits at y 80 + 240 = 320, and the 113-pixel
// frame height keeps neighbouring slots from overlapping.
constexpr int SlotStep = 120;

// "txtFile" and 1 make "txtFile01".
QString numbered(const char16_t *prefix, int number)
{
    // The field width of 2 pads only up to two digits, so 10 gives "10" and 6 gives "06".
    return QString::fromUtf16(prefix) + QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(AppContext &context, QWidget *owner)
    : QDialog(owner), m_context(context)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    FixedWindow::setup(this, QStringLiteral(" Allega file"), {634, 534});
    GradientBackground::apply(this, QColor(0xEB, 0xE9, 0xE9), Qt::white);
    // Every control below is placed relative to this panel, not to the window.
    QWidget *panel = FixedWindow::centredPanel(this, {609, 503});

    new ShapeRect(QStringLiteral("shpSfondo"), {8, 8, 593, 433}, Qt::white, Qt::white, panel);
    (new PictureButton(QStringLiteral("imgLogo"),
                       Artwork::svg(QStringLiteral(":/art/attach/logo.svg")), panel))
        ->setGeometry(20, 20, 543, 49);
    // The slots are built first because the tab-order loop below reads the widgets that buildSlot
    // stores in m_slots.
    for (int slot = 0; slot < SlotCount; ++slot)
        buildSlot(panel, slot);

    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    auto *btnAnnulla = Controls::button(panel, QStringLiteral("btnAnnulla"),
                                        QStringLiteral("Annulla"), {312, 456, 126, 32}, verdana);
    auto *btnApplica =
        Controls::button(panel, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"),
                         {447, 456, 154, 32}, verdana);
    // The mode word the opener writes here is what btnApplicaClick checks before it touches the
    // card.
    m_lblMemory = Controls::memory(panel, QStringLiteral("lblMemory"), {9, 453});

    // Slot by slot: file, browse, open, description; the closing buttons last.
    QWidget *previous = nullptr;
    // After the last slot, previous holds that slot's description field, which then leads on to
    // Annulla.
    for (const Slot &s : m_slots) {
        for (QWidget *next : std::initializer_list<QWidget *>{s.file, s.browse, s.open, s.desc}) {
            if (previous)
                setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, btnAnnulla);
    setTabOrder(btnAnnulla, btnApplica);

    // Cancelling leaves the card's labels unchanged, but files already copied by Sfoglia stay in
    // the folder.
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
}

// Each slot's positions are the first slot's shifted down by dy; for example, slot 1's name field
// lands at y 108 + 120 = 228. Widget names use number = slot + 1, and the two captions take
// lblCampo numbers 2·slot+1 and 2·slot+2, so slot 2 gets lblCampo05 and lblCampo06.
void TfrmAllegaCartella::buildSlot(QWidget *panel, int slot)
{
    const int number = slot + 1;
    const int dy = slot * SlotStep;
    const QFont verdana = Controls::font(QStringLiteral("Verdana"), 12);
    const QFont bold = Controls::font(QStringLiteral("Verdana"), 12, true);
    Slot &s = m_slots[slot];

    new ShapeRect(numbered(u"shpFile", number), {16, 80 + dy, 577, 113}, QColor(0xA8, 0xCA, 0xE5),
                  Qt::white, QColor(0xA8, 0xCA, 0xE5), panel);
    Controls::label(panel, numbered(u"lblCampo", 2 * slot + 1),
                    QStringLiteral("Nome %1° file allegato:").arg(number), {28, 90 + dy}, verdana);
    s.file = Controls::edit(panel, numbered(u"txtFile", number), {28, 108 + dy, 338, 22}, bold);
    // The name cannot be typed: it changes only through Sfoglia, the clear image or setText from
    // the opener.
    s.file->setReadOnly(true);
    QPalette grey = s.file->palette();
    grey.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    s.file->setPalette(grey);

    auto *clear = new PictureButton(numbered(u"imgCancella", number),
                                    Artwork::svg(QStringLiteral(":/art/attach/delete.svg")), panel);
    clear->setGeometry(370, 108 + dy, 22, 22);
    clear->setClickable(true);
    s.browse = Controls::button(panel, numbered(u"btnSfoglia", number),
                                QStringLiteral("Sfoglia..."), {400, 104 + dy, 86, 28}, verdana);
    s.open = Controls::button(panel, numbered(u"btnApri", number), QStringLiteral("Apri"),
                              {494, 104 + dy, 86, 28}, verdana);
    // Apri starts disabled; txtFileChange enables it as soon as a non-blank name arrives,
    // including one set by the opener.
    s.open->setEnabled(false);

    Controls::label(panel, numbered(u"lblCampo", 2 * slot + 2),
                    QStringLiteral("Descrizione %1° file allegato:").arg(number), {28, 140 + dy},
                    verdana);
    s.desc = Controls::edit(panel, numbered(u"txtDesc", number), {28, 158 + dy, 552, 22}, bold);

    // Each lambda captures slot by value, so every slot's controls act on their own index.
    connect(s.browse, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
    connect(s.open, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
    connect(clear, &PictureButton::clicked, this, [this, slot] { imgCancellaClick(slot); });
    connect(s.file, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });
}

void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring comes after the base showEvent, once the dialog has its fixed size.
    FixedWindow::centreOnScreen(this);
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const QString chosen = m_context.fileDialogs().openFile(this, BrowseTitle, BrowseFilter);
    if (chosen.isEmpty())
        return; // a cancelled dialog leaves the slot and the folder alone
    QLineEdit *file = m_slots[slot].file;
    const QString previous = file->text();
    // Only the file name is kept, so the copy lands directly in the attachment folder under that
    // name.
    const QString name = QFileInfo(chosen).fileName();
    file->setText(name);
    // The slot never names a copy that was not made: the card would keep a dead name.
    if (!copyIntoFolder(chosen, TextRules::trim(name)))
        file->setText(previous);
}

// Each check runs only while problem is still empty: a rejected name, then folder creation, then
// the source, then a directory standing at the target. The first non-empty problem is reported. It
// returns true after a copy, or when the user declines to overwrite; it returns false after
// showing CopyFailed.
bool TfrmAllegaCartella::copyIntoFolder(const QString &source, const QString &name)
{
    const QString folder = m_context.programFolder();
    const QString target = AttachmentFolder::filePath(folder, name);
    QString problem =
        target.isEmpty() ? AttachmentFolder::NameNotAllowed : AttachmentFolder::makeFolder(folder);
    if (problem.isEmpty())
        problem = AttachmentFolder::sourceProblem(source);
    if (problem.isEmpty() && QFileInfo(target).isDir() && !QFileInfo(target).isSymLink())
        problem = AttachmentFolder::TargetIsAFolder;
    if (problem.isEmpty()) {
        // Declining keeps the folder's entry, which the slot then names.
        if (AttachmentFolder::entryExists(target) &&
            !m_context.dialogs().question(this, OverwriteQuestion))
            return true;
        problem = AttachmentFolder::copy(source, target);
    }
    if (problem.isEmpty())
        return true;
    m_context.dialogs().failure(this, CopyFailed.arg(name, problem));
    return false;
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    const QString path = AttachmentFolder::openablePath(
        m_context.programFolder(), TextRules::trim(m_slots[slot].file->text()));
    if (path.isEmpty())
        return; // a name or a link that leads out of the folder opens nothing
    // Quotes keep a name with spaces as one argument for the shell.
    TMisc::Open(m_context.shell(), u'"' + QDir::toNativeSeparators(path) + u'"');
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // The copy in the folder stays: another card may name the same file.
    m_slots[slot].file->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    // A name made only of spaces counts as empty and disables Apri.
    m_slots[slot].open->setEnabled(!TextRules::trim(m_slots[slot].file->text()).isEmpty());
}

void TfrmAllegaCartella::btnApplicaClick()
{
    TfrmRicette *card = m_context.ricette();
    // Without the mode word or an open recipe window, the click does nothing and the dialog stays
    // open.
    if (TextRules::trim(m_lblMemory->text()) != u"ricette" || !card)
        return;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const int number = slot + 1;
        // These names match the hidden labels that TfrmRicette::buildFields creates, for example
        // lblFile02 and lblDesc02 for slot 1.
        card->findChild<QLabel *>(numbered(u"lblFile", number))
            ->setText(TextRules::trim(m_slots[slot].file->text()));
        card->findChild<QLabel *>(numbered(u"lblDesc", number))
            ->setText(TextRules::trim(m_slots[slot].desc->text()));
    }
    accept();
}
