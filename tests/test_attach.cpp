/*
 * Tests the attachments window reached from the recipe card. It covers the window's layout, how it
 * takes the card's six file and description values, and how Applica hands them back trimmed. It
 * also covers how Sfoglia copies a chosen file into the Documenti_Allegati folder inside the
 * program folder, and how Apri sends a quoted path to the shell. File choices and message answers
 * are set on the fixture's file-dialog and dialog helpers before the click that needs them, and
 * shell commands are read back from the fixture. Some tests open the window modally through the
 * card with throughTheCard, others build it directly with openedWindow. Chosen files come from a
 * temporary folder outside the program folder.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "gui/common/PictureButton.h"
#include "gui/recipes/AttachmentFolder.h"
#include "gui/recipes/TfrmAllegaCartella.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/CardTestBase.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;
using R = TSchedaRicetta;

// Clicks five pixels in from the control's top-left corner rather than at its centre.
void click(QWidget *window, const QString &name)
{
    QWidget *control = child<QWidget>(window, name);
    // A failed QVERIFY here returns only from this helper; the failure is still recorded for the
    // test.
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, {5, 5});
}

QLineEdit *line(QWidget *window, const QString &name)
{
    return child<QLineEdit>(window, name);
}

// slot is the two-digit suffix shared by a slot's controls, such as 01 for btnApri01.
bool openEnabled(QWidget *window, const QString &slot)
{
    return child<QPushButton>(window, QStringLiteral("btnApri") + slot)->isEnabled();
}

// What stands in the way of a copy into the attachment folder.
enum class Obstacle {
    ReadOnlyProgramFolder,
    ReadOnlyAttachmentFolder,
    FileInPlaceOfFolder,
    FolderInPlaceOfTarget,
    UnreadableSource,
    FifoSource,
};

} // namespace

// Registers Obstacle with the meta-type system so it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Obstacle)

class TestAttach : public QObject, public CardTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout();
    void opensWithTheCardsTrimmedValues();
    void applyHandsBackTrimmedWithoutSaving();
    void applyNeedsTheModeWord_data();
    void applyNeedsTheModeWord();
    void cancelLeavesTheCardButKeepsTheCopy();
    void firstAttachmentCreatesTheFolder();
    void sameNameAsksBeforeOverwriting_data();
    void sameNameAsksBeforeOverwriting();
    void cancelledDialogChangesNothing();
    void failedCopyKeepsThePreviousName_data();
    void failedCopyKeepsThePreviousName();
    void linksInTheFolderAreReplacedNotFollowed_data();
    void linksInTheFolderAreReplacedNotFollowed();
    void clearThenSaveKeepsTheDescription();
    void openPassesTheQuotedPath_data();
    void openPassesTheQuotedPath();

private:
    CardWindow *window() override { return card(); }
    TfrmRicette *card() { return m_app->context().ricette(); }
    // The attachment folder lives inside the program folder, and attached gives the path of a name
    // directly inside it.
    QString folder() { return m_app->file(QStringLiteral("Documenti_Allegati")); }
    QString attached(const QString &name) { return QDir(folder()).filePath(name); }
    QLabel *cardLabel(const char *name) { return child<QLabel>(card(), QString::fromLatin1(name)); }
    // A file outside the program folder, as the user would pick it.
    QString source(const QString &name, const QByteArray &content)
    {
        // The file is written fresh each time, so a name reused in one test overwrites its earlier
        // content.
        const QString path = m_sources->filePath(name);
        writeFile(path, content);
        return path;
    }
    // A window opened as the card opens it: mode word and the card's six values.
    std::unique_ptr<TfrmAllegaCartella>
    openedWindow(const QString &mode = QStringLiteral("ricette"))
    {
        // The card is the parent, and the window is shown without a modal loop, so the test can go
        // on driving it after this returns; the unique_ptr deletes it at the end of the test.
        auto window = std::make_unique<TfrmAllegaCartella>(m_app->context(), card());
        // The mode word goes in before showing, where the card would put it; Applica reads it
        // back.
        window->lblMemory()->setText(mode);
        window->show();
        return window;
    }
    // Presses the card's cmdFile and lets `drive` work the window, which it must close.
    void throughTheCard(const std::function<void(TfrmAllegaCartella *)> &drive)
    {
        // A failed check inside `drive` leaves the window open: it is closed here instead.
        ModalDriver<TfrmAllegaCartella> driver([&drive](TfrmAllegaCartella *window) {
            // drive runs inside the modal window's own event loop, because ModalDriver polls for
            // the active modal widget with a timer.
            drive(window);
            if (window->isVisible()) {
                window->reject();
                QFAIL("the attachments window stayed open");
            }
        });
        // The driver must exist before the press, because press only returns once the modal window
        // has been closed.
        press("cmdFile");
        // ran is false if the window never became the active modal widget, as when the button
        // opened nothing.
        QVERIFY(driver.ran());
        // Once closed, the card must no longer hold an attachments window among its children.
        QVERIFY(card()->findChildren<TfrmAllegaCartella *>().isEmpty());
    }

    // Made in init and reset in cleanup, so each test starts with an empty source folder that is
    // deleted afterwards.
    std::unique_ptr<QTemporaryDir> m_sources;
};

void TestAttach::init()
{
    openWindow();
    m_sources = std::make_unique<QTemporaryDir>();
}

void TestAttach::cleanup()
{
    // The source folder is removed before the program closes.
    m_sources.reset();
    closeProgram();
}

void TestAttach::layout()
{
    const auto window = openedWindow();
    // Title, size and the sampled control places are compared exactly, so any layout change must
    // be matched here.
    QCOMPARE(window->windowTitle(), QStringLiteral(" Allega file"));
    QCOMPARE(window->size(), QSize(634, 534));
    QCOMPARE(child<QWidget>(window.get(), QStringLiteral("panContainer"))->geometry(),
             QRect(12, 15, 609, 503));
    const QList<QPair<const char *, QRect>> places = {
        {"imgLogo", {20, 20, 543, 49}},       {"shpFile03", {16, 320, 577, 113}},
        {"txtFile02", {28, 228, 338, 22}},    {"imgCancella03", {370, 348, 22, 22}},
        {"btnSfoglia01", {400, 104, 86, 28}}, {"btnApri03", {494, 344, 86, 28}},
        {"txtDesc03", {28, 398, 552, 22}},    {"btnApplica", {447, 456, 154, 32}},
    };
    for (const auto &[name, place] : places)
        QCOMPARE(child<QWidget>(window.get(), QString::fromLatin1(name))->geometry(), place);
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblCampo05"))->text(),
             QStringLiteral("Nome 3° file allegato:"));
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblCampo04"))->text(),
             QStringLiteral("Descrizione 2° file allegato:"));
    // The file name field cannot be typed into, so names change only through browsing or the clear
    // image.
    QVERIFY(line(window.get(), QStringLiteral("txtFile01"))->isReadOnly());
    QVERIFY(child<PictureButton>(window.get(), QStringLiteral("imgCancella02"))->isClickable());
    // Tab order: each slot's file, browse, open and description, then the next slot.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Slot 01 is given a name so its Apri button is enabled and takes part in the chain; slot 02
    // has none, so the walk goes from btnSfoglia02 straight to txtDesc02.
    line(window.get(), QStringLiteral("txtFile01"))->setText(QStringLiteral("a.txt"));
    line(window.get(), QStringLiteral("txtFile01"))->setFocus();
    for (const char *next : {"btnSfoglia01", "btnApri01", "txtDesc01", "txtFile02", "btnSfoglia02",
                             "txtDesc02"}) { // a slot without a name skips its disabled Apri
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

void TestAttach::opensWithTheCardsTrimmedValues()
{
    // Values with surrounding blanks and tabs on the card must arrive trimmed in the window.
    cardLabel("lblFile01")->setText(QStringLiteral("  torta.pdf\t"));
    cardLabel("lblDesc01")->setText(QStringLiteral(" La torta "));
    // A name of blanks only arrives empty and leaves Apri03 disabled, while its description still
    // comes across.
    cardLabel("lblFile03")->setText(QStringLiteral("   "));
    cardLabel("lblDesc03")->setText(QStringLiteral("Senza file"));
    throughTheCard([](TfrmAllegaCartella *window) {
        QCOMPARE(window->lblMemory()->text(), QStringLiteral("ricette"));
        QCOMPARE(line(window, QStringLiteral("txtFile01"))->text(), QStringLiteral("torta.pdf"));
        QCOMPARE(line(window, QStringLiteral("txtDesc01"))->text(), QStringLiteral("La torta"));
        QCOMPARE(line(window, QStringLiteral("txtFile03"))->text(), QString());
        QCOMPARE(line(window, QStringLiteral("txtDesc03"))->text(), QStringLiteral("Senza file"));
        QVERIFY(openEnabled(window, QStringLiteral("01")));
        QVERIFY(!openEnabled(window, QStringLiteral("02")));
        QVERIFY(!openEnabled(window, QStringLiteral("03"))); // a blank name
        // Annulla closes the window, which the driver requires.
        click(window, QStringLiteral("btnAnnulla"));
    });
}

void TestAttach::applyHandsBackTrimmedWithoutSaving()
{
    throughTheCard([](TfrmAllegaCartella *window) {
        line(window, QStringLiteral("txtDesc02"))->setText(QStringLiteral("   Foto del piatto  "));
        line(window, QStringLiteral("txtFile02"))->setText(QStringLiteral(" piatto.jpg"));
        // Applica writes the trimmed values back to the card and closes the window.
        click(window, QStringLiteral("btnApplica"));
    });
    QCOMPARE(cardLabel("lblFile02")->text(), QStringLiteral("piatto.jpg"));
    QCOMPARE(cardLabel("lblDesc02")->text(), QStringLiteral("Foto del piatto"));
    // Slots left untouched hand back their empty values.
    QCOMPARE(cardLabel("lblFile01")->text(), QString());
    // Applica does not save: the recipe archive file is still absent.
    QVERIFY(!QFile::exists(m_app->file(QStringLiteral("Ricettario.pro"))));
}

void TestAttach::applyNeedsTheModeWord_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("handsBack");
    QTest::newRow("ricette") << QStringLiteral("ricette") << true;
    // The mode word is compared after trimming blanks and line breaks.
    QTest::newRow("ricette with blanks") << QStringLiteral(" ricette\r\n") << true;
    // With an empty or a different word, Applica neither closes the window nor changes the card.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other word") << QStringLiteral("menu") << false;
}

void TestAttach::applyNeedsTheModeWord()
{
    QFETCH(QString, mode);
    QFETCH(bool, handsBack);
    const auto window = openedWindow(mode);
    line(window.get(), QStringLiteral("txtDesc01"))->setText(QStringLiteral("Nuova"));
    click(window.get(), QStringLiteral("btnApplica"));
    // The window was opened directly, so its visibility after the click tells whether Applica
    // closed it.
    QCOMPARE(window->isVisible(), !handsBack);
    QCOMPARE(cardLabel("lblDesc01")->text(), handsBack ? QStringLiteral("Nuova") : QString());
}

void TestAttach::cancelLeavesTheCardButKeepsTheCopy()
{
    cardLabel("lblFile01")->setText(QStringLiteral("vecchio.doc"));
    const QString chosen = source(QStringLiteral("nuovo.doc"), "nuovo");
    // The file dialog is set to return this path when Sfoglia asks.
    m_app->fileDialogs().answer(chosen);
    throughTheCard([](TfrmAllegaCartella *window) {
        click(window, QStringLiteral("btnSfoglia01"));
        QCOMPARE(line(window, QStringLiteral("txtFile01"))->text(), QStringLiteral("nuovo.doc"));
        line(window, QStringLiteral("txtDesc01"))->setText(QStringLiteral("Cambiata"));
        click(window, QStringLiteral("btnAnnulla"));
    });
    // Annulla keeps the card's earlier values, yet the file copied by Sfoglia stays in the folder.
    QCOMPARE(cardLabel("lblFile01")->text(), QStringLiteral("vecchio.doc"));
    QCOMPARE(cardLabel("lblDesc01")->text(), QString());
    QCOMPARE(fileBytes(attached(QStringLiteral("nuovo.doc"))), QByteArray("nuovo"));
}

void TestAttach::firstAttachmentCreatesTheFolder()
{
    // The attachment folder does not exist yet; the first copy has to create it.
    QVERIFY(!QFileInfo::exists(folder()));
    const auto window = openedWindow();
    const QString chosen = source(QStringLiteral("Ricetta della nonna.pdf"), "%PDF-1.4 torta");
    m_app->fileDialogs().answer(chosen);
    click(window.get(), QStringLiteral("btnSfoglia02"));
    // Sfoglia opens exactly one file dialog, with this title and an all-files filter.
    QCOMPARE(m_app->fileDialogs().log().size(), 1);
    QCOMPARE(m_app->fileDialogs().log().first().title,
             QStringLiteral("Selezionare il file da allegare:"));
    QCOMPARE(m_app->fileDialogs().log().first().filter, QStringLiteral("Tutti i file (*.*)"));
    // The slot takes the bare file name, spaces included, and Apri becomes available for it.
    QCOMPARE(line(window.get(), QStringLiteral("txtFile02"))->text(),
             QStringLiteral("Ricetta della nonna.pdf"));
    QVERIFY(openEnabled(window.get(), QStringLiteral("02")));
    QCOMPARE(fileBytes(attached(QStringLiteral("Ricetta della nonna.pdf"))),
             QByteArray("%PDF-1.4 torta"));
    // Hidden files are listed too, so a leftover temporary file from the copy would show up here.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Ricetta della nonna.pdf")}); // no temporary left
}

void TestAttach::sameNameAsksBeforeOverwriting_data()
{
    // In the third row the file picked is the folder's own foto.jpg.
    QTest::addColumn<bool>("fromTheFolder"); // the user picks the folder's own copy
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("yes replaces") << false << Answer::Yes << QByteArray("nuova");
    QTest::newRow("no keeps the old copy") << false << Answer::No << QByteArray("vecchia");
    // Copying a file onto itself after a Yes must leave its content whole.
    QTest::newRow("own copy stays whole") << true << Answer::Yes << QByteArray("vecchia");
}

void TestAttach::sameNameAsksBeforeOverwriting()
{
    QFETCH(bool, fromTheFolder);
    QFETCH(Answer, answer);
    QFETCH(QByteArray, kept);
    QVERIFY(QDir().mkpath(folder()));
    const QString existing = attached(QStringLiteral("foto.jpg"));
    writeFile(existing, "vecchia");
    const auto window = openedWindow();
    line(window.get(), QStringLiteral("txtFile03"))->setText(QStringLiteral("prima.jpg"));
    m_app->fileDialogs().answer(fromTheFolder ? existing
                                              : source(QStringLiteral("foto.jpg"), "nuova"));
    // A file of the same name in the folder triggers a Yes/No confirmation before any write; the
    // expectation carries the answer to give.
    m_app->dialogs().expect(Kind::Confirmation, TfrmAllegaCartella::OverwriteQuestion, answer);
    click(window.get(), QStringLiteral("btnSfoglia03"));
    QCOMPARE(m_app->dialogs().log().last().buttons, Dialogs::Buttons::YesNo);
    // The question is separated from the text before it by an empty line.
    QVERIFY(TfrmAllegaCartella::OverwriteQuestion.contains(u"\r\n\r\nSi vuole"));
    // In every row the slot takes the picked name and drops prima.jpg; a No only keeps the old
    // bytes.
    QCOMPARE(line(window.get(), QStringLiteral("txtFile03"))->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(fileBytes(existing), kept);
}

void TestAttach::cancelledDialogChangesNothing()
{
    // A cancel neither asks about the slot's own file nor copies anything.
    QVERIFY(QDir().mkpath(folder()));
    writeFile(attached(QStringLiteral("salsa.txt")), "salsa");
    const auto window = openedWindow();
    line(window.get(), QStringLiteral("txtFile01"))->setText(QStringLiteral("salsa.txt"));
    // An empty path stands for a cancelled file dialog.
    m_app->fileDialogs().answer(QString());
    click(window.get(), QStringLiteral("btnSfoglia01"));
    QCOMPARE(line(window.get(), QStringLiteral("txtFile01"))->text(), QStringLiteral("salsa.txt"));
    // No confirmation is expected, and the existing copy keeps its bytes.
    QCOMPARE(fileBytes(attached(QStringLiteral("salsa.txt"))), QByteArray("salsa"));
}

void TestAttach::failedCopyKeepsThePreviousName_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");
    // Each row pairs a way of blocking the copy with the reason text, from AttachmentFolder, that
    // the error message must carry.
    QTest::newRow("folder cannot be made")
        << Obstacle::ReadOnlyProgramFolder << AttachmentFolder::FolderNotMade;
    QTest::newRow("copy cannot be replaced")
        << Obstacle::ReadOnlyAttachmentFolder << AttachmentFolder::WriteFailed;
    QTest::newRow("a file where the folder goes")
        << Obstacle::FileInPlaceOfFolder << AttachmentFolder::FolderIsAFile;
    QTest::newRow("a folder of the same name")
        << Obstacle::FolderInPlaceOfTarget << AttachmentFolder::TargetIsAFolder;
    QTest::newRow("unreadable source")
        << Obstacle::UnreadableSource << AttachmentFolder::SourceUnreadable;
    QTest::newRow("a pipe as source") << Obstacle::FifoSource << AttachmentFolder::SourceNotAFile;
}

void TestAttach::failedCopyKeepsThePreviousName()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    // Other users may read and enter these folders, so the unprivileged user used below can reach
    // them; only the owner may write.
    const QFile::Permissions readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // readOnly drops the owner's write bit, which blocks writes when the tests run as the owner;
    // the ordinary user Unprivileged switches to never had a write bit here.
    const QFile::Permissions readOnly = readable & ~QFile::Permissions(QFile::WriteOwner);
    QFile::setPermissions(QFileInfo(m_app->folder()).path(), readable);
    QFile::setPermissions(m_sources->path(), readable);
    QFile::setPermissions(m_app->folder(), readable);
    QString chosen = source(QStringLiteral("pane.txt"), "nuovo");
    switch (obstacle) {
    case Obstacle::ReadOnlyProgramFolder:
        // The attachment folder cannot be made inside a program folder without write rights.
        QFile::setPermissions(m_app->folder(), readOnly);
        break;
    case Obstacle::ReadOnlyAttachmentFolder:
        QVERIFY(QDir().mkpath(folder()));
        writeFile(attached(QStringLiteral("pane.txt")), "vecchio");
        QFile::setPermissions(folder(), readOnly);
        // The old copy exists, so the confirmation comes first and is answered Yes; the write
        // after it fails.
        m_app->dialogs().expect(Kind::Confirmation, TfrmAllegaCartella::OverwriteQuestion,
                                Answer::Yes);
        break;
    case Obstacle::FileInPlaceOfFolder:
        // A plain file takes the folder's name, so the folder can neither be made nor used.
        writeFile(folder(), "non una cartella");
        break;
    case Obstacle::FolderInPlaceOfTarget:
        // A folder already sits where the copy would go.
        QVERIFY(QDir().mkpath(attached(QStringLiteral("pane.txt"))));
        break;
    case Obstacle::UnreadableSource:
        QVERIFY(QDir().mkpath(folder()));
        // The attachment folder is opened to other users here, so the only obstacle left is the
        // source.
        QFile::setPermissions(folder(), readable | QFile::WriteOther);
        // The source keeps only the owner's write bit, so no one but root can read it.
        QFile::setPermissions(chosen, QFile::WriteOwner);
        break;
    case Obstacle::FifoSource:
        QFile::remove(chosen);
        // A FIFO takes the source's place; opening it for reading would block until a writer
        // appears, so it has to be refused as a non-regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0644), 0);
        break;
    }

    const auto window = openedWindow();
    // prima.txt is the name the slot must still hold after the failure.
    line(window.get(), QStringLiteral("txtFile02"))->setText(QStringLiteral("prima.txt"));
    m_app->fileDialogs().answer(chosen);
    // The error text is CopyFailed with the file name and the reason filled in.
    m_app->dialogs().expect(Kind::Error,
                            TfrmAllegaCartella::CopyFailed.arg(QStringLiteral("pane.txt"), reason));
    if (obstacle == Obstacle::ReadOnlyProgramFolder ||
        obstacle == Obstacle::ReadOnlyAttachmentFolder || obstacle == Obstacle::UnreadableSource) {
        // Only the cases that rest on permissions switch user; the others fail for any user.
        Unprivileged asUser; // the permissions hold for root too
        click(window.get(), QStringLiteral("btnSfoglia02"));
    } else {
        click(window.get(), QStringLiteral("btnSfoglia02"));
    }
    // Write rights are given back before the checks and cleanup.
    QFile::setPermissions(m_app->folder(), readable);
    QCOMPARE(line(window.get(), QStringLiteral("txtFile02"))->text(), QStringLiteral("prima.txt"));
    if (obstacle == Obstacle::ReadOnlyAttachmentFolder) {
        QFile::setPermissions(folder(), readable);
        // After a failed replacement the old copy keeps its bytes and no second file, temporary or
        // other, is left beside it.
        QCOMPARE(fileBytes(attached(QStringLiteral("pane.txt"))), QByteArray("vecchio"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    } else if (obstacle == Obstacle::ReadOnlyProgramFolder) {
        QVERIFY(!QFileInfo::exists(folder()));
    } else if (obstacle == Obstacle::FileInPlaceOfFolder) {
        QCOMPARE(fileBytes(folder()), QByteArray("non una cartella"));
    } else if (QFileInfo(folder()).isDir()) {
        QVERIFY(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

void TestAttach::linksInTheFolderAreReplacedNotFollowed_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::addColumn<Answer>("answer");
    // Each row puts a symbolic link named pane.txt in the folder, pointing at a file outside it or
    // at nothing, and then copies a file of that name in.
    QTest::newRow("link to a file outside, yes") << false << Answer::Yes;
    QTest::newRow("link to a file outside, no") << false << Answer::No;
    QTest::newRow("dangling link, yes") << true << Answer::Yes;
    QTest::newRow("dangling link, no") << true << Answer::No;
}

void TestAttach::linksInTheFolderAreReplacedNotFollowed()
{
    QFETCH(bool, dangling);
    QFETCH(Answer, answer);
    QVERIFY(QDir().mkpath(folder()));
    const QString outside = m_sources->filePath(QStringLiteral("fuori.txt"));
    if (!dangling)
        writeFile(outside, "fuori");
    const QString link = attached(QStringLiteral("pane.txt"));
    QVERIFY(QFile::link(outside, link));
    QTemporaryDir chosenFrom;
    // The chosen file lives in a second temporary folder and shares the link's name.
    const QString chosen = chosenFrom.filePath(QStringLiteral("pane.txt"));
    writeFile(chosen, "nuovo");

    const auto window = openedWindow();
    m_app->fileDialogs().answer(chosen);
    // An existing link counts as a file of the same name, so the confirmation is asked even when
    // the link dangles.
    m_app->dialogs().expect(Kind::Confirmation, TfrmAllegaCartella::OverwriteQuestion, answer);
    click(window.get(), QStringLiteral("btnSfoglia01"));
    QCOMPARE(line(window.get(), QStringLiteral("txtFile01"))->text(), QStringLiteral("pane.txt"));
    // Nothing outside the folder is written or made, whatever the answer.
    if (dangling)
        QVERIFY(!QFileInfo::exists(outside));
    else
        QCOMPARE(fileBytes(outside), QByteArray("fuori"));
    const QFileInfo entry(link);
    if (answer == Answer::Yes) {
        // Yes replaces the link itself with a regular file holding the new bytes, while No leaves
        // the link in place.
        QVERIFY(!entry.isSymLink());
        QCOMPARE(fileBytes(link), QByteArray("nuovo"));
    } else {
        QVERIFY(entry.isSymLink());
    }
    // Whatever the answer, the folder holds exactly one entry and nothing beside it.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                      QDir::System),
             QStringList{QStringLiteral("pane.txt")});
}

void TestAttach::clearThenSaveKeepsTheDescription()
{
    {
        // A one-record archive with a file name and a description in slot 01; the block ends the
        // ArchiveFile before the card reads the file.
        ArchiveFile archive(m_app->file(QStringLiteral("Ricettario.pro")), R::Size);
        R recipe;
        recipe.setText(R::Nome, QStringLiteral("Torta di mele"));
        recipe.setText(R::File01, QStringLiteral("mele.pdf"));
        recipe.setText(R::Desc01, QStringLiteral("Ricetta originale"));
        archive.append(recipe.bytes());
    }
    QVERIFY(QDir().mkpath(folder()));
    writeFile(attached(QStringLiteral("mele.pdf")), "mele");
    // Shows the first record on the card, so its values reach the window.
    press("cmdPrimo");
    throughTheCard([](TfrmAllegaCartella *window) {
        // The clear image empties only the file name and disables Apri; the description stays.
        click(window, QStringLiteral("imgCancella01"));
        QCOMPARE(line(window, QStringLiteral("txtFile01"))->text(), QString());
        QVERIFY(!openEnabled(window, QStringLiteral("01")));
        QCOMPARE(line(window, QStringLiteral("txtDesc01"))->text(),
                 QStringLiteral("Ricetta originale"));
        click(window, QStringLiteral("btnApplica"));
    });
    // Saving the card must show the update message.
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    // The first R::Size bytes are the first record; fields are trimmed before comparing.
    const R saved(fileBytes(m_app->file(QStringLiteral("Ricettario.pro"))).left(R::Size));
    QCOMPARE(TextRules::trim(saved.text(R::File01)), QString());
    QCOMPARE(TextRules::trim(saved.text(R::Desc01)), QStringLiteral("Ricetta originale"));
    // Clearing a slot removes only the name from the record; the attached file stays in the
    // folder.
    QVERIFY(QFile::exists(attached(QStringLiteral("mele.pdf"))));
}

void TestAttach::openPassesTheQuotedPath_data()
{
    QTest::addColumn<QString>("name");
    // A non-empty linkTo turns the entry into a symbolic link whose target text is this value.
    QTest::addColumn<QString>("linkTo"); // the entry is a link to this, relative to the folder
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain") << QStringLiteral("  menu di Natale.pdf ") << QString() << true;
    // A name that does not exist in the folder is still passed to the shell.
    QTest::newRow("missing file still goes to the shell")
        << QStringLiteral("assente.doc") << QString() << true;
    // Names that reach out of the folder, with either separator or as the parent itself, send
    // nothing to the shell.
    QTest::newRow("parent folder") << QStringLiteral("../unins000.dll") << QString() << false;
    QTest::newRow("backslash") << QStringLiteral("..\\unins000.dll") << QString() << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << QString() << false;
    // A link is followed only when its target stays inside the folder; links that lead out, or to
    // nothing, send nothing.
    QTest::newRow("link to a file of the folder")
        << QStringLiteral("copia.pdf") << QStringLiteral("originale.pdf") << true;
    QTest::newRow("link out of the folder")
        << QStringLiteral("password.txt") << QStringLiteral("../unins000.dll") << false;
    QTest::newRow("dangling link")
        << QStringLiteral("vuoto.txt") << QStringLiteral("../../nessuno.txt") << false;
}

void TestAttach::openPassesTheQuotedPath()
{
    QFETCH(QString, name);
    QFETCH(QString, linkTo);
    QFETCH(bool, opens);
    if (!linkTo.isEmpty()) {
        QVERIFY(QDir().mkpath(folder()));
        writeFile(attached(QStringLiteral("originale.pdf")), "%PDF");
        // The target is stored as given, so it resolves from the folder where the link sits.
        QVERIFY(QFile::link(linkTo, attached(name)));
    }
    const auto window = openedWindow();
    line(window.get(), QStringLiteral("txtFile03"))->setText(name);
    click(window.get(), QStringLiteral("btnApri03"));
    // The command is the trimmed name's native path inside the folder, wrapped in double quotes;
    // with a refused name, no command at all is expected.
    const QString expected =
        u'"' + QDir::toNativeSeparators(attached(TextRules::trim(name))) + u'"';
    QCOMPARE(m_app->shell().commands(), opens ? QStringList{expected} : QStringList());
}

QTEST_MAIN(TestAttach)
#include "test_attach.moc"
