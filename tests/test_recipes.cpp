/*
 * A Qt Test suite that drives the recipe card window through its buttons, edit fields and dialogs,
 * against an archive of fixed-size records built on disk for each test. It checks navigation,
 * saving, text limits, photo handling, modal windows and status hints. Each test opens a fresh
 * window in init and closes the program in cleanup. Before each press that should raise a message,
 * the test registers that message on m_app->dialogs(), and file-dialog answers are queued before
 * the button that opens them. Records are R::Size bytes each, so file sizes and offsets are
 * checked as multiples of R::Size, and photos are compared by colour at a coarse scale rather than
 * byte for byte.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/common/CharacterLimit.h"
#include "gui/common/PhotoBox.h"
#include "gui/common/PictureButton.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/recipes/TfrmRicette.h"
#include "gui/recipes/TfrmWebCam.h"
#include "gui/recipes/TfrmZoom.h"
#include "support/CardTestBase.h"
#include "support/LockHolder.h"
#include "support/ModalDriver.h"
#include "support/Unprivileged.h"
#include "testing/GeneratedCameraDevice.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using Kind = Dialogs::Kind;
using R = TSchedaRicetta;

// Builds record number n. For example, sampleRecipe(3) gives name "Ricetta 3", attachment
// "allegato3.pdf" and description "Scheda 3", so a test can tell which record is on screen from
// any of these fields.
TSchedaRicetta sampleRecipe(int number)
{
    TSchedaRicetta card;
    card.setText(R::Nome, QStringLiteral("Ricetta %1").arg(number));
    card.setText(R::Portata, QStringLiteral("Primo"));
    // Stored with CR LF; navigation expects the memo to show "Farina\nUova", so loading turns each
    // CR LF into a single line break.
    card.setText(R::Ingredienti, QStringLiteral("Farina\r\nUova"));
    card.setText(R::File01, QStringLiteral("allegato%1.pdf").arg(number));
    card.setText(R::Desc01, QStringLiteral("Scheda %1").arg(number));
    // Only record 4 is flagged, which lets navigation check the flag box against after == "4" and
    // lets duplicate() check that a copied flag survives.
    card.setFlag(number == 4);
    return card;
}

// A single colour everywhere, so looksLike can judge the image from its centre pixel alone,
// whatever scaling the window applies.
QImage solid(const QColor &colour, QSize size = {200, 150})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool looksLike(const QImage &image, const QColor &colour)
{
    // Only the centre pixel is sampled. A tolerance below 12 per channel absorbs JPEG and scaling
    // rounding, so pure red stored as (250, 4, 3) still matches.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    return qAbs(middle.red() - colour.red()) < 12 && qAbs(middle.green() - colour.green()) < 12 &&
           qAbs(middle.blue() - colour.blue()) < 12;
}

// A picture shrunk to a few pixels, laid on white as a JPEG file keeps it.
QImage glance(const QImage &picture)
{
    // The 8 x 6 target ignores aspect ratio, so pictures of any two sizes map to the same 48 cells
    // and can be compared cell by cell.
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::white);
    QPainter(&small).drawImage(
        0, 0, picture.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return small;
}

// Two pictures that look alike at a glance, whatever their sizes.
bool alike(const QImage &a, const QImage &b)
{
    const QImage small = glance(a);
    const QImage other = glance(b);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb p = small.pixel(x, y), q = other.pixel(x, y);
            // Every one of the 48 cells must stay within 24 per channel. Across 8 columns the
            // gradient's red rises about 32 per cell, so a picture shifted by one cell already
            // fails.
            if (qAbs(qRed(p) - qRed(q)) > 24 || qAbs(qGreen(p) - qGreen(q)) > 24 ||
                qAbs(qBlue(p) - qBlue(q)) > 24)
                return false;
        }
    }
    return true;
}

// Red rises with x and green with y, while blue stays at 120. Integer division keeps each channel
// in 0..254: in a 400 x 300 image, pixel (200, 150) is (127, 127, 120) and pixel (399, 299) is
// (254, 254, 120).
QImage gradient(QSize size = {400, 300})
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 120));
    return image;
}

// A photo as a phone's high-resolution mode makes it: 12000 x 9000 pixels in colour, which
// Qt's default limits refuse to decode. Plain, so it is small on disk; made once per run.
QByteArray hugePhotoBytes()
{
    // The static lambda runs on the first call only, and later calls reuse the same encoded bytes.
    // The 12000 x 9000 RGB888 image holds 324,000,000 bytes in memory while it is being encoded.
    static const QByteArray bytes = [] {
        QImage image(12000, 9000, QImage::Format_RGB888);
        image.fill(QColor(0, 90, 200));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 80);
        return jpeg;
    }();
    return bytes;
}

// Sets which kind of file 2.jpg is before saveWritesThePhotoOnlyWhenChanged presses save.
// PhotoAction, below, sets what is done to the shown photo first.
enum class PhotoOnDisk { None, Small, Huge, Damaged };
enum class PhotoAction { None, Delete, Choose, Capture };

} // namespace

// QTest::addColumn and QFETCH need these enums registered as metatypes before the data rows can
// carry them.
Q_DECLARE_METATYPE(PhotoOnDisk)
Q_DECLARE_METATYPE(PhotoAction)

class TestRecipes : public QObject, public CardTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutAndLimits();
    void openedFromTheLauncherEmpty();
    void navigation_data();
    void navigation();
    void navigationShowsEachCardsPhoto();
    void saveAppendsThenUpdates();
    void savedTextsComeBackTrimmed();
    void blankNameIsRefused();
    void unwritableArchive();
    void lockedArchiveGivesUpAfterAWhile();
    void damagedFieldIsShownWhole_data();
    void damagedFieldIsShownWhole();
    void limitsCountCharacters_data();
    void limitsCountCharacters();
    void duplicate();
    void duplicateRefusedOnANewCard();
    void typedCardIsDiscardedByNext();
    void bitmapIsSavedAsJpeg();
    void deletedPhotoComesBackWithoutSave();
    void saveWritesThePhotoOnlyWhenChanged_data();
    void saveWritesThePhotoOnlyWhenChanged();
    void photoToFileAndCancelledDialogs();
    void zoomShowsThePhoto();
    void webcamImportsIntoTheCard();
    void enterChainAndHighlight();
    void hints();

private:
    // The recipe window is taken from the application context on every call. window() hands that
    // same window to the CardTestBase hook.
    TfrmRicette *card() { return m_app->context().ricette(); }
    CardWindow *window() override { return card(); }
    // The archive file that makeArchive writes and that the tests read back byte for byte.
    QString archive() const { return m_app->file(QStringLiteral("Ricettario.pro")); }
    void makeArchive(int cards);
    QImage photo() { return card()->imgFoto()->picture(); }
};

void TestRecipes::init()
{
    openWindow();
}

void TestRecipes::cleanup()
{
    closeProgram();
}

// Appends records 1..cards in order, so record n starts at offset (n - 1) * R::Size. For example,
// duplicate() reads record 4 at 3 * R::Size.
void TestRecipes::makeArchive(int cards)
{
    ArchiveFile file(archive(), R::Size);
    for (int n = 1; n <= cards; ++n)
        file.append(sampleRecipe(n).bytes());
}

// Checks the fresh window: its title, the character limit of each single-line field, the photo
// box's geometry and default picture, and two attachment labels that start hidden.
void TestRecipes::layoutAndLimits()
{
    QCOMPARE(card()->windowTitle(), QStringLiteral(" Zafferina 3.0 - Archivio Ricette"));
    const QList<QPair<const char *, int>> limits = {
        {"txtNome", 120},  {"txtPortata", 50}, {"txtNazionalita", 50}, {"txtDifficolta", 50},
        {"txtVino", 50},   {"txtTempo", 30},   {"txtCalorie", 30},     {"txtDescrizione", 250},
        {"txtPrezzo", 15}, {"txtFonte", 50},   {"txtServizio", 250},   {"txtNote", 250}};
    for (const auto &[name, limit] : limits)
        QCOMPARE(CharacterLimit::of(edit(QString::fromLatin1(name))), limit);
    QCOMPARE(card()->imgFoto()->geometry(), QRect(36, 100, 366, 274));
    QCOMPARE(photo(), card()->defaultPicture());
    for (const char *hidden : {"lblFile01", "lblDesc03"})
        QVERIFY(!child<QLabel>(card(), QString::fromLatin1(hidden))->isVisible());
}

// After record 3 is shown and the window is left, reopening it from the launcher's picture button
// must give a blank new card. That means empty texts, memo and attachment, no position, focus on
// the name field and the default photo, so nothing from the earlier visit is carried over.
void TestRecipes::openedFromTheLauncherEmpty()
{
    makeArchive(3);
    press("cmdUltimo");
    QCOMPARE(edit(QStringLiteral("txtNome"))->text(), QStringLiteral("Ricetta 3"));
    press("cmdEsci");
    TfrmAvvio *launcher = m_app->context().avvio();
    QVERIFY(launcher->isVisible() && !card()->isVisible());
    QTest::mouseClick(launcher->findChild<PictureButton *>(QStringLiteral("imgRicette")),
                      Qt::LeftButton);
    QVERIFY(card()->isVisible() && !launcher->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(card()));
    QVERIFY(edit(QStringLiteral("txtNome"))->text().isEmpty());
    QVERIFY(
        child<QPlainTextEdit>(card(), QStringLiteral("txtIngredienti"))->toPlainText().isEmpty());
    QVERIFY(child<QLabel>(card(), QStringLiteral("lblFile01"))->text().isEmpty());
    QVERIFY(position().isEmpty());
    QVERIFY(edit(QStringLiteral("txtNome"))->hasFocus());
    QCOMPARE(photo(), card()->defaultPicture());
}

// The columns are: records in the archive, the position label set before the press, the button
// pressed, the expected position afterwards, and whether the empty-archive message should appear.
// Rows where after equals before show that the buttons stop at either end instead of wrapping;
// with 7 records, next on 7 stays on 7.
void TestRecipes::navigation_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("emptyMessage");
    const QString none;
    QTest::newRow("empty, first") << 0 << none << "cmdPrimo" << none << true;
    QTest::newRow("empty, last") << 0 << none << "cmdUltimo" << none << true;
    QTest::newRow("empty, next") << 0 << none << "cmdAvanti" << none << true;
    QTest::newRow("empty, previous") << 0 << none << "cmdIndietro" << none << true;
    // The label says 1, yet the archive is empty. No message is expected and the label stays at 1.
    QTest::newRow("empty, previous from 1") << 0 << "1"
                                            << "cmdIndietro"
                                            << "1" << false;
    QTest::newRow("one, next from new") << 1 << none << "cmdAvanti"
                                        << "1" << false;
    QTest::newRow("one, previous on first") << 1 << "1"
                                            << "cmdIndietro"
                                            << "1" << false;
    QTest::newRow("one, next on last") << 1 << "1"
                                       << "cmdAvanti"
                                       << "1" << false;
    // From a new card, that is an empty position, previous goes to record 1, just as next does
    // with one record.
    QTest::newRow("seven, previous from new") << 7 << none << "cmdIndietro"
                                              << "1" << false;
    QTest::newRow("seven, next from middle") << 7 << "4"
                                             << "cmdAvanti"
                                             << "5" << false;
    QTest::newRow("seven, previous from middle") << 7 << "4"
                                                 << "cmdIndietro"
                                                 << "3" << false;
    QTest::newRow("seven, last") << 7 << "2"
                                 << "cmdUltimo"
                                 << "7" << false;
    QTest::newRow("seven, first") << 7 << "7"
                                  << "cmdPrimo"
                                  << "1" << false;
    QTest::newRow("seven, next on last") << 7 << "7"
                                         << "cmdAvanti"
                                         << "7" << false;
}

// The position label is preset directly and a name is typed, so the test can see whether the press
// loaded a record. moved is true only when the position changed. With before "4", cmdAvanti and
// after "5", the name must become "Ricetta 5", the attachment "allegato5.pdf", and the flag must
// be clear.
void TestRecipes::navigation()
{
    QFETCH(int, cards);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, after);
    QFETCH(bool, emptyMessage);
    makeArchive(cards);
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("a mano"));
    card()->lblPosizione()->setText(before);
    if (emptyMessage)
        m_app->dialogs().expect(Kind::Information, CardWindow::EmptyArchive);
    // press takes a C string, so the button name from the data row goes through toLatin1.
    press(button.toLatin1().constData());
    QCOMPARE(position(), after);
    const bool moved = !after.isEmpty() && after != before;
    QCOMPARE(edit(QStringLiteral("txtNome"))->text(),
             moved ? QStringLiteral("Ricetta %1").arg(after) : QStringLiteral("a mano"));
    if (moved) {
        QCOMPARE(child<QLabel>(card(), QStringLiteral("lblFile01"))->text(),
                 QStringLiteral("allegato%1.pdf").arg(after));
        QCOMPARE(child<QPlainTextEdit>(card(), QStringLiteral("txtIngredienti"))->toPlainText(),
                 QStringLiteral("Farina\nUova"));
        QCOMPARE(card()->flagBox()->isChecked(), after == u"4");
    }
    // In every row the archive keeps its starting size, so navigating never writes a record.
    QCOMPARE(fileBytes(archive()).size(), cards * R::Size);
}

// Photo files are named by record number in the application folder. Record 3's file holds five
// bytes that cannot decode, and record 1 has no file; both show the default picture.
void TestRecipes::navigationShowsEachCardsPhoto()
{
    makeArchive(3);
    QVERIFY(PhotoFile::save(m_app->folder(), 2, solid(Qt::red)));
    QFile bad(m_app->file(QStringLiteral("3.jpg")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("rotto");
    bad.close();
    press("cmdPrimo");
    QCOMPARE(photo(), card()->defaultPicture()); // no photo file
    press("cmdAvanti");
    QVERIFY(looksLike(photo(), Qt::red));
    press("cmdAvanti");
    QCOMPARE(photo(), card()->defaultPicture()); // an unreadable photo file
}

// The first save on a new card appends record 8 and sets the position to 8. The second save, made
// while the position is 8, rewrites that record in place, so the file stays at 8 * R::Size and the
// new course is read back at offset 7 * R::Size.
void TestRecipes::saveAppendsThenUpdates()
{
    makeArchive(7);
    QTest::keyClicks(edit(QStringLiteral("txtNome")), QStringLiteral("Caffe corretto"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    QCOMPARE(position(), QStringLiteral("8"));
    QCOMPARE(fileBytes(archive()).size(), 8 * R::Size);
    // Saved with the default picture, the card gets it as its photo file.
    QVERIFY(fileBytes(m_app->file(QStringLiteral("8.jpg"))).startsWith("\xFF\xD8"));

    edit(QStringLiteral("txtPortata"))->setText(QStringLiteral("Bevanda"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    QCOMPARE(position(), QStringLiteral("8"));
    const QByteArray bytes = fileBytes(archive());
    QCOMPARE(bytes.size(), 8 * R::Size);
    QCOMPARE(R(bytes.mid(7 * R::Size)).text(R::Portata), QStringLiteral("Bevanda"));
}

// The name is written to disk with its spaces, followed by a NUL, and is trimmed only when shown
// again. The memo is given 6000 extra x's to overflow its field.
void TestRecipes::savedTextsComeBackTrimmed()
{
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("  Caffè "));
    edit(QStringLiteral("txtPrezzo"))->setText(QStringLiteral("€ 1,20"));
    auto *memo = child<QPlainTextEdit>(card(), QStringLiteral("txtPreparazione"));
    memo->setPlainText(QStringLiteral("Riga uno\nRiga due\n") + QString(6000, u'x'));
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    const R stored(fileBytes(archive()));
    QCOMPARE(stored.bytes().mid(0, 9), QByteArray("  Caff\xE8 \0", 9)); // untrimmed on disk
    // Offset 5388 is where the test expects the memo field to start. The 20 bytes are the two
    // lines of 8 characters, each followed by CR LF.
    const QByteArray memoBytes = stored.bytes().mid(5388, 20);
    QCOMPARE(memoBytes, QByteArray("Riga uno\r\nRiga due\r\n")); // line breaks as CR LF
    // New and then first reload record 1 from disk, so the checks below see what was read back,
    // not what was typed.
    press("cmdNuovo");
    press("cmdPrimo");
    QCOMPARE(edit(QStringLiteral("txtNome"))->text(), QStringLiteral("Caffè"));
    QCOMPARE(edit(QStringLiteral("txtPrezzo"))->text(), QStringLiteral("€ 1,20"));
    // Of the 5000 stored bytes, 20 are the two lines and 4980 are x's. On loading, each CR LF
    // becomes one character, giving 18 + 4980 = 4998.
    QCOMPARE(memo->toPlainText().size(), 5000 - 2); // 5000 bytes, two of them CR
}

// A name made only of spaces and a tab counts as missing. After the warning, focus goes back to
// the name field from the notes field, and the archive file is never created.
void TestRecipes::blankNameIsRefused()
{
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral(" \t "));
    edit(QStringLiteral("txtNote"))->setFocus();
    m_app->dialogs().expect(Kind::Warning, TfrmRicette::NameMissing);
    press("cmdSalva");
    QVERIFY(edit(QStringLiteral("txtNome"))->hasFocus());
    QVERIFY(!QFile::exists(archive()));
}

// The archive is made readable by its owner only, and the folder's parent directory loses write
// access for others. The two presses run inside the Unprivileged scope. Two access-failure
// messages are expected, an error one and then a plain one, and the last of them offers only Ok.
void TestRecipes::unwritableArchive()
{
    makeArchive(2);
    const QByteArray before = fileBytes(archive());
    QFile::setPermissions(archive(), QFile::ReadOwner);
    QFile::setPermissions(QFileInfo(m_app->folder()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther);
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("Nuova"));
    m_app->dialogs().expect(Kind::Error, CardWindow::AccessFailure);
    m_app->dialogs().expect(Kind::Plain, CardWindow::AccessFailure);
    {
        Unprivileged asUser;
        press("cmdAvanti");
        press("cmdSalva");
    }
    QCOMPARE(m_app->dialogs().log().last().buttons, Dialogs::Buttons::Ok);
    // The typed name survives the failed save, and the permissions are restored before the archive
    // is read back unchanged.
    QCOMPARE(edit(QStringLiteral("txtNome"))->text(), QStringLiteral("Nuova"));
    QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(fileBytes(archive()), before);
}

// While another holder keeps the archive locked, save retries under a wait cursor and then gives
// up.
void TestRecipes::lockedArchiveGivesUpAfterAWhile()
{
    makeArchive(2);
    const QByteArray before = fileBytes(archive());
    LockHolder otherCopy(archive());
    QVERIFY(otherCopy.held());
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("Nuova"));
    // While the save waits, the window keeps answering under the wait cursor.
    Qt::CursorShape during = Qt::ArrowCursor;
    // The timer fires 300 ms into the press only if events are still processed while the save
    // waits. It records the override cursor's shape at that moment.
    QTimer::singleShot(300, card(), [&during] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            during = cursor->shape();
    });
    m_app->dialogs().expect(Kind::Plain, CardWindow::AccessFailure);
    press("cmdSalva");
    QCOMPARE(during, Qt::WaitCursor);
    // After giving up, the override cursor is gone, the card is still new, the archive is
    // unchanged and no photo file 3.jpg was written.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(position().isEmpty());
    QCOMPARE(fileBytes(archive()), before);
    QVERIFY(!QFile::exists(m_app->file(QStringLiteral("3.jpg"))));
}

void TestRecipes::damagedFieldIsShownWhole_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("field");
    QTest::newRow("name") << QStringLiteral("txtNome") << int(R::Nome);
    QTest::newRow("time") << QStringLiteral("txtTempo") << int(R::Tempo);
    QTest::newRow("notes, the last field") << QStringLiteral("txtNote") << int(R::Note);
}

// Fills one field of record 1 to its full width with no NUL after it. For a 4-byte slot the field
// becomes "xxxZ", and the trailing Z proves the last byte is shown and is also what fieldText
// returns.
void TestRecipes::damagedFieldIsShownWhole()
{
    QFETCH(QString, control);
    QFETCH(int, field);
    // The field fills its whole width: no terminating NUL.
    const FieldSpec &slot = R::recordFormat().fields[field];
    QByteArray bytes = sampleRecipe(1).bytes();
    const QByteArray whole = QByteArray(slot.width - 1, 'x') + 'Z';
    bytes.replace(slot.offset, slot.width, whole);
    writeFile(archive(), bytes);
    press("cmdPrimo");
    QLineEdit *box = edit(control);
    QCOMPARE(box->text(), QString::fromLatin1(whole));
    QCOMPARE(card()->fieldText(field), QString::fromLatin1(whole)); // what the exports read
    // Typing cannot lengthen it; deleting shortens it.
    box->setFocus();
    box->end(false);
    // The text is already at the field's limit, so the typed A is refused, while Backspace removes
    // the Z.
    QTest::keyClick(box, Qt::Key_A);
    QCOMPARE(box->text(), QString::fromLatin1(whole));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString::fromLatin1(whole.chopped(1)));
}

void TestRecipes::limitsCountCharacters_data()
{
    // One code point outside the Basic Multilingual Plane takes two UTF-16 units, which shows
    // whether the name's 120 limit counts characters or units.
    const QString emoji = QStringLiteral("\U0001F35D"); // spaghetti, two UTF-16 units
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    const QString a119(119, u'a');
    // 119 a's plus the emoji make 120 characters, which are accepted although they are 121 UTF-16
    // units.
    QTest::newRow("an emoji takes one place") << a119 << emoji << a119 + emoji;
    QTest::newRow("the 121st character is refused")
        << a119 + u'b' << QStringLiteral("c") << a119 + u'b';
    // Of a 4-character paste onto 117 a's, only the 3 characters that reach 120 are kept.
    QTest::newRow("a paste is cut to fit") << QString(117, u'a') << QStringLiteral("xyzw")
                                           << QString(117, u'a') + QStringLiteral("xyz");
    QTest::newRow("an emoji is never split") << a119 << emoji + emoji << a119 + emoji;
    // 130 emojis are cut to 120, which is 240 UTF-16 units.
    QTest::newRow("emojis fill all 120 places")
        << QString() << emoji.repeated(130) << emoji.repeated(120);
}

void TestRecipes::limitsCountCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QLineEdit *name = edit(QStringLiteral("txtNome"));
    name->setFocus();
    name->insert(before);   // as typed
    name->insert(inserted); // as typed or pasted
    QCOMPARE(name->text(), after);
}

// Moving forward from position 3 reaches record 4, which is flagged and has a blue photo.
// Duplicate turns it into a new card: no position, default photo, no attachment, the flag kept,
// and focus on the name. Saving appends the copy as record 6 at offset 5 * R::Size.
void TestRecipes::duplicate()
{
    makeArchive(5);
    QVERIFY(PhotoFile::save(m_app->folder(), 4, solid(Qt::blue)));
    card()->lblPosizione()->setText(QStringLiteral("3"));
    press("cmdAvanti");
    QVERIFY(looksLike(photo(), Qt::blue));
    const QByteArray card4 = fileBytes(archive()).mid(3 * R::Size, R::Size);
    m_app->dialogs().expect(Kind::Information, CardWindow::DuplicateReady);
    press("cmdDuplica");
    QVERIFY(position().isEmpty());
    QCOMPARE(photo(), card()->defaultPicture());
    QVERIFY(child<QLabel>(card(), QStringLiteral("lblFile01"))->text().isEmpty());
    QVERIFY(card()->flagBox()->isChecked()); // the flag stays
    QVERIFY(edit(QStringLiteral("txtNome"))->hasFocus());
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    QCOMPARE(position(), QStringLiteral("6"));
    const QByteArray bytes = fileBytes(archive());
    // Record 4's bytes are unchanged. The copy matches it in name, course and ingredients but has
    // no attachment or description, and the blue photo stays with record 4 only.
    QCOMPARE(bytes.mid(3 * R::Size, R::Size), card4);
    const R copy(bytes.mid(5 * R::Size));
    const R original(card4);
    for (int field : {int(R::Nome), int(R::Portata), int(R::Ingredienti)})
        QCOMPARE(copy.text(field), original.text(field));
    QCOMPARE(copy.flag(), std::optional<bool>(true));
    QVERIFY(copy.text(R::File01).isEmpty() && copy.text(R::Desc01).isEmpty());
    QVERIFY(!looksLike(PhotoFile::load(m_app->folder(), 6), Qt::blue));
    QVERIFY(looksLike(PhotoFile::load(m_app->folder(), 4), Qt::blue));
}

void TestRecipes::duplicateRefusedOnANewCard()
{
    m_app->dialogs().expect(Kind::Warning, CardWindow::DuplicateRefused);
    press("cmdDuplica");
}

// A typed but unsaved new card is dropped by next with no prompt. Next from a new card goes to
// record 1, and the archive keeps its 2 records.
void TestRecipes::typedCardIsDiscardedByNext()
{
    makeArchive(2);
    QTest::keyClicks(edit(QStringLiteral("txtNome")), QStringLiteral("Mai salvata"));
    press("cmdAvanti");
    QCOMPARE(edit(QStringLiteral("txtNome"))->text(), QStringLiteral("Ricetta 1"));
    QCOMPARE(fileBytes(archive()).size(), 2 * R::Size);
}

// The file dialog is answered with a BMP file. After the photo is loaded, saving the new record 1
// writes 1.jpg in JPEG form, which decodes back to the same green.
void TestRecipes::bitmapIsSavedAsJpeg()
{
    const QString bitmap = m_app->file(QStringLiteral("piatto.bmp"));
    QVERIFY(solid(QColor(0, 160, 0)).save(bitmap, "BMP"));
    m_app->fileDialogs().answer(bitmap);
    press("btnCaricaFoto");
    QCOMPARE(m_app->fileDialogs().log().last().title, TfrmRicette::PhotoOpenTitle);
    QVERIFY(looksLike(photo(), QColor(0, 160, 0)));
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("Insalata"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    const QByteArray written = fileBytes(m_app->file(QStringLiteral("1.jpg")));
    QVERIFY(written.startsWith("\xFF\xD8\xFF"));
    QVERIFY(looksLike(PhotoFile::load(m_app->folder(), 1), QColor(0, 160, 0)));
}

// Deleting the photo changes only the card on screen. Without a save, 2.jpg is still on disk, so
// leaving record 2 and coming back shows red again.
void TestRecipes::deletedPhotoComesBackWithoutSave()
{
    makeArchive(3);
    QVERIFY(PhotoFile::save(m_app->folder(), 2, solid(Qt::red)));
    card()->lblPosizione()->setText(QStringLiteral("1"));
    press("cmdAvanti");
    press("btnCancFoto");
    QCOMPARE(photo(), card()->defaultPicture());
    press("cmdAvanti");
    press("cmdIndietro");
    QVERIFY(looksLike(photo(), Qt::red));
}

// written says whether 2.jpg must change on save. Editing only the text must leave any existing
// file alone. A missing file gets the shown picture, and a deleted, chosen or captured photo
// replaces the file.
void TestRecipes::saveWritesThePhotoOnlyWhenChanged_data()
{
    QTest::addColumn<PhotoOnDisk>("onDisk");
    QTest::addColumn<PhotoAction>("action");
    QTest::addColumn<bool>("written");

    QTest::newRow("small photo, text edited") << PhotoOnDisk::Small << PhotoAction::None << false;
    QTest::newRow("huge photo, text edited") << PhotoOnDisk::Huge << PhotoAction::None << false;
    QTest::newRow("damaged file, text edited")
        << PhotoOnDisk::Damaged << PhotoAction::None << false;
    QTest::newRow("no file yet") << PhotoOnDisk::None << PhotoAction::None << true;
    QTest::newRow("huge photo deleted") << PhotoOnDisk::Huge << PhotoAction::Delete << true;
    QTest::newRow("damaged file, photo chosen")
        << PhotoOnDisk::Damaged << PhotoAction::Choose << true;
    QTest::newRow("small photo, photo chosen") << PhotoOnDisk::Small << PhotoAction::Choose << true;
    QTest::newRow("small photo, captured") << PhotoOnDisk::Small << PhotoAction::Capture << true;
}

// Each row prepares 2.jpg, opens record 2, applies the action, edits the course and saves. It then
// compares the file with its earlier bytes.
void TestRecipes::saveWritesThePhotoOnlyWhenChanged()
{
    QFETCH(PhotoOnDisk, onDisk);
    QFETCH(PhotoAction, action);
    QFETCH(bool, written);
    makeArchive(2);
    const QString file = m_app->file(QStringLiteral("2.jpg"));
    if (onDisk == PhotoOnDisk::Small)
        QVERIFY(PhotoFile::save(m_app->folder(), 2, gradient()));
    else if (onDisk == PhotoOnDisk::Huge)
        writeFile(file, hugePhotoBytes());
    else if (onDisk == PhotoOnDisk::Damaged)
        writeFile(file, hugePhotoBytes().left(600)); // a copy cut short
    const QByteArray before = fileBytes(file);

    press("cmdUltimo");
    QCOMPARE(position(), QStringLiteral("2"));
    if (onDisk == PhotoOnDisk::Huge)
        QVERIFY(looksLike(photo(), QColor(0, 90, 200))); // decoded, scaled to what a screen shows
    else if (onDisk == PhotoOnDisk::Small)
        QVERIFY(alike(photo(), gradient()));
    if (action == PhotoAction::Delete) {
        press("btnCancFoto");
    } else if (action == PhotoAction::Choose) {
        const QString chosen = m_app->file(QStringLiteral("scelta.jpg"));
        QImage green = solid(QColor(0, 160, 0), {1600, 1200});
        QVERIFY(green.save(chosen, "JPG"));
        m_app->fileDialogs().answer(chosen);
        press("btnCaricaFoto");
    } else if (action == PhotoAction::Capture) {
        // The callback switches the camera on, waits until the box shows a generated frame
        // numbered above 0, captures it and imports it into the card.
        ModalDriver<TfrmWebCam> capture([](TfrmWebCam *webcam) {
            QTest::mouseClick(webcam->findChild<QPushButton *>(QStringLiteral("btnAccendi")),
                              Qt::LeftButton);
            QTRY_VERIFY(GeneratedCameraDevice::frameNumber(
                            webcam->findChild<PhotoBox *>(QStringLiteral("imgCamera"))->picture()) >
                        0);
            QTest::mouseClick(webcam->findChild<QPushButton *>(QStringLiteral("btnCattura")),
                              Qt::LeftButton);
            QTest::mouseClick(webcam->findChild<QPushButton *>(QStringLiteral("btnImportaFoto")),
                              Qt::LeftButton);
        });
        press("btnAcquisisciFoto");
        QVERIFY(capture.ran());
    }
    const QImage onCard = photo();
    // The damaged file shows the default picture, yet in this row the save below must still leave
    // the file's bytes untouched.
    if (onDisk == PhotoOnDisk::Damaged && action == PhotoAction::None)
        QCOMPARE(onCard, card()->defaultPicture());

    edit(QStringLiteral("txtPortata"))->setText(QStringLiteral("Secondo"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    // The edited course lands in record 2 at offset R::Size, whatever happened to the photo.
    QCOMPARE(R(fileBytes(archive()).mid(R::Size)).text(R::Portata), QStringLiteral("Secondo"));
    const QByteArray after = fileBytes(file);
    if (!written) {
        QCOMPARE(after, before); // never re-encoded, never replaced when it could not be read
        return;
    }
    QVERIFY(after != before);
    const QImage stored = PhotoFile::load(m_app->folder(), 2);
    QVERIFY(!stored.isNull());
    // The stored file is a new JPEG encoding, possibly at another size, so it is compared with the
    // shown picture through alike instead of by bytes.
    QVERIFY(alike(stored, onCard));
    // A second save with nothing changed leaves the new file alone.
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    QCOMPARE(fileBytes(file), after);
}

// No answer is queued before the first press, so the open dialog is cancelled and the yellow photo
// stays.
void TestRecipes::photoToFileAndCancelledDialogs()
{
    card()->imgFoto()->setPicture(solid(Qt::yellow));
    press("btnCaricaFoto"); // cancelled: nothing changes
    QVERIFY(looksLike(photo(), Qt::yellow));
    const QString target = m_app->file(QStringLiteral("Foto.jpg"));
    // The save dialog proposes Foto.jpg, and the queued answer writes the shown photo there.
    m_app->fileDialogs().answer(target);
    press("btnSalvaFoto");
    const auto shown = m_app->fileDialogs().log().last();
    QCOMPARE(shown.title, TfrmRicette::PhotoSaveTitle);
    QCOMPARE(shown.proposedName, QStringLiteral("Foto.jpg"));
    QVERIFY(fileBytes(target).startsWith("\xFF\xD8"));
    // A name whose extension is no picture format: the write fails, the default comes back.
    m_app->fileDialogs().answer(m_app->file(QStringLiteral("Foto.xyz")));
    press("btnSalvaFoto");
    QCOMPARE(photo(), card()->defaultPicture());
    QVERIFY(!QFile::exists(m_app->file(QStringLiteral("Foto.xyz"))));
}

// The zoom window must show the card's photo. The callback then clicks that photo, and ran()
// confirms the callback was reached.
void TestRecipes::zoomShowsThePhoto()
{
    card()->imgFoto()->setPicture(solid(Qt::magenta, {640, 480}));
    ModalDriver<TfrmZoom> driver([](TfrmZoom *zoom) {
        auto *picture = zoom->findChild<PhotoBox *>(QStringLiteral("imgFoto"));
        QVERIFY(looksLike(picture->picture(), Qt::magenta));
        QTest::mouseClick(picture, Qt::LeftButton);
    });
    press("btnZoomFoto");
    QVERIFY(driver.ran());
}

// Closing the webcam window leaves the cyan photo. Importing without a capture also leaves it, so
// import replaces the photo only when a frame was captured.
void TestRecipes::webcamImportsIntoTheCard()
{
    card()->imgFoto()->setPicture(solid(Qt::cyan));
    ModalDriver<TfrmWebCam> cancel([](TfrmWebCam *webcam) {
        QTest::mouseClick(webcam->findChild<QPushButton *>(QStringLiteral("btnClose")),
                          Qt::LeftButton);
    });
    press("btnAcquisisciFoto");
    QVERIFY(cancel.ran());
    QVERIFY(looksLike(photo(), Qt::cyan)); // "Annulla" leaves the photo alone

    ModalDriver<TfrmWebCam> import([](TfrmWebCam *webcam) {
        QTest::mouseClick(webcam->findChild<QPushButton *>(QStringLiteral("btnImportaFoto")),
                          Qt::LeftButton);
    });
    press("btnAcquisisciFoto");
    QVERIFY(import.ran());
    QVERIFY(looksLike(photo(), Qt::cyan)); // nothing captured: the card keeps its photo
}

// Each pair lists a single-line field and where Return sends focus. The chain jumps from calories
// into the ingredients memo and wraps from notes back to the name.
void TestRecipes::enterChainAndHighlight()
{
    const QList<QPair<const char *, const char *>> chain = {{"txtNome", "txtPortata"},
                                                            {"txtCalorie", "txtIngredienti"},
                                                            {"txtDescrizione", "txtPreparazione"},
                                                            {"txtServizio", "txtNote"},
                                                            {"txtNote", "txtNome"}};
    for (const auto &[from, to] : chain) {
        QLineEdit *field = edit(QString::fromLatin1(from));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(to));
    }
    // Enter in a memo is a new line, not a move.
    auto *memo = child<QPlainTextEdit>(card(), QStringLiteral("txtIngredienti"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(memo->hasFocus());
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
    // Tab order: name, flag, course.
    edit(QStringLiteral("txtNome"))->setFocus();
    // Tab from the name goes to the flag box and then to the course field, a different order from
    // the Return chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card()->flagBox()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtPortata"));
}

// Mouse moves over a widget set the status panel's hint. Moving over the name field leaves the
// previous hint in place. The photo box and shpSfondo02 clear the panel.
void TestRecipes::hints()
{
    auto *status = child<QLabel>(card(), QStringLiteral("panInfo"));
    auto move = [](QWidget *widget) {
        // A synthetic move at local point (3, 3), with its global position mapped from the widget
        // and no buttons held, is sent straight to the widget, so no real pointer is needed.
        QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    move(child<QWidget>(card(), QStringLiteral("cmdSalva")));
    QCOMPARE(status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    move(edit(QStringLiteral("txtNome")));
    QCOMPARE(status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    move(child<QWidget>(card(), QStringLiteral("btnCancFoto")));
    QCOMPARE(status->text(), QStringLiteral("Cancella la foto."));
    move(card()->imgFoto());
    QCOMPARE(status->text(), QString());
    move(card()->flagBox());
    QCOMPARE(status->text(), QStringLiteral("Spunta questa casella per segnalare la ricetta."));
    move(child<QWidget>(card(), QStringLiteral("shpSfondo02")));
    QCOMPARE(status->text(), QString());
}

// QTEST_MAIN creates the application object and runs every private slot, each between init and
// cleanup. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRecipes)
#include "test_recipes.moc"
