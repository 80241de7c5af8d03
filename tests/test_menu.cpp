/*
 * Qt Test suite for the menu card window, run through CardTestBase: each test opens the window,
 * and the program is closed afterwards. A helper builds a fixed-record menu archive of sample
 * cards with card 4 flagged, so expected titles such as "Menu 3" and the flag state follow from
 * the card number. The tests set the position label, press buttons and then compare both the boxes
 * and the raw archive bytes. Covered are navigation, inserting and updating records, refusals and
 * file failures reported through expected dialogs, the Enter-key focus ring, length limits,
 * importing one dish row and the status hints.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "gui/common/CharacterLimit.h"
#include "gui/common/PictureButton.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/menus/TfrmMenu.h"
#include "support/CardTestBase.h"
#include "support/Unprivileged.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Kind = Dialogs::Kind;

// Fills the title, the season and all ten dish names with text built from number; for example
// sampleMenu(3) gets "Menu 3", "Stagione 3" and dishes "Piatto 3.1" to "Piatto 3.10", while
// descriptions, prices and the other fields keep what a default TSchedaMenu holds.
TSchedaMenu sampleMenu(int number, bool flagged = false)
{
    TSchedaMenu card;
    card.setText(TSchedaMenu::Titolo, QStringLiteral("Menu %1").arg(number));
    card.setText(TSchedaMenu::Stagione, QStringLiteral("Stagione %1").arg(number));
    for (int row = 1; row <= 10; ++row)
        card.setText(TSchedaMenu::nome(row), QStringLiteral("Piatto %1.%2").arg(number).arg(row));
    card.setFlag(flagged);
    return card;
}

} // namespace

class TestMenu : public QObject, public CardTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openedFromTheLauncherEmpty();
    void navigation_data();
    void navigation();
    void saveNewCardCreatesTheArchive();
    void saveUpdatesOnlyItsRecord();
    void blankTitleIsRefused();
    void duplicateThenSaveAppends();
    void duplicateRefusedOnANewCard();
    void failedDuplicateWarns();
    void unreadableArchiveFails();
    void pricesAreStoredAsTyped_data();
    void pricesAreStoredAsTyped();
    void enterRingRunsThroughAllBoxes();
    void dishHandBackFillsOneRow();
    void hintsAndHighlight();

private:
    // The window belongs to the application context of m_app; window() hands it to CardTestBase so
    // that the inherited helpers such as press, edit and position act on the menu.
    TfrmMenu *menu() { return m_app->context().menu(); }
    CardWindow *window() override { return menu(); }
    // The archive lies in the fixture's folder; several tests use QFile::exists on it to show that
    // a refused action never created the file.
    QString archive() const { return m_app->file(QStringLiteral("Menu.pro")); }
    void makeArchive(int cards);
};

void TestMenu::init()
{
    openWindow();
}

void TestMenu::cleanup()
{
    closeProgram();
}

// Appends cards 1 to cards in order, so record n holds "Menu n" at byte offset (n - 1) *
// TSchedaMenu::Size and only record 4 is flagged; with 0 cards nothing is appended.
void TestMenu::makeArchive(int cards)
{
    ArchiveFile file(archive(), TSchedaMenu::Size);
    for (int n = 1; n <= cards; ++n)
        file.append(sampleMenu(n, n == 4).bytes());
}

// Reopening from the launcher must give a blank new card even though a card was loaded before the
// window closed: empty title and dish rows, no position and focus on the title. Closing the menu
// brings the launcher back, and clicking btnMenu hides the launcher again.
void TestMenu::openedFromTheLauncherEmpty()
{
    makeArchive(3);
    press("cmdUltimo");
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Menu 3"));
    menu()->close(); // back to the launcher
    TfrmAvvio *launcher = m_app->context().avvio();
    QVERIFY(launcher->isVisible());
    QVERIFY(!menu()->isVisible());
    QTest::mouseClick(launcher->findChild<PictureButton *>(QStringLiteral("btnMenu")),
                      Qt::LeftButton);
    QVERIFY(menu()->isVisible());
    QVERIFY(!launcher->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(menu()));
    QVERIFY(edit(QStringLiteral("txtTitolo"))->text().isEmpty());
    QVERIFY(edit(QStringLiteral("txtNome03"))->text().isEmpty());
    QVERIFY(position().isEmpty());
    QVERIFY(edit(QStringLiteral("txtTitolo"))->hasFocus());
}

// Each row gives the number of cards in the archive, the position label before the press (empty
// means an unsaved new card), the button, the label expected afterwards and whether the
// empty-archive message must appear.
void TestMenu::navigation_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after"); // position label afterwards
    QTest::addColumn<bool>("emptyMessage");
    const QString none;
    // Empty archive: every button says so, but Previous on card "1".
    QTest::newRow("empty, first") << 0 << none << "cmdPrimo" << none << true;
    QTest::newRow("empty, last") << 0 << none << "cmdUltimo" << none << true;
    QTest::newRow("empty, next") << 0 << none << "cmdAvanti" << none << true;
    // Even with a stale "3" in the label, Next on an empty archive clears the position instead of
    // keeping it.
    QTest::newRow("empty, next from 3 clears") << 0 << "3"
                                               << "cmdAvanti" << none << true;
    QTest::newRow("empty, previous") << 0 << none << "cmdIndietro" << none << true;
    QTest::newRow("empty, previous from 1") << 0 << "1"
                                            << "cmdIndietro"
                                            << "1" << false;
    // One card.
    QTest::newRow("one, next from new") << 1 << none << "cmdAvanti"
                                        << "1" << false;
    // At either end of the archive the buttons leave the position as it was, so no card is loaded
    // over the typed title.
    QTest::newRow("one, next on last") << 1 << "1"
                                       << "cmdAvanti"
                                       << "1" << false;
    QTest::newRow("one, previous from new") << 1 << none << "cmdIndietro"
                                            << "1" << false;
    // Several cards.
    QTest::newRow("five, first") << 5 << "3"
                                 << "cmdPrimo"
                                 << "1" << false;
    QTest::newRow("five, last") << 5 << none << "cmdUltimo"
                                << "5" << false;
    QTest::newRow("five, next from middle") << 5 << "3"
                                            << "cmdAvanti"
                                            << "4" << false;
    QTest::newRow("five, previous from middle") << 5 << "3"
                                                << "cmdIndietro"
                                                << "2" << false;
    QTest::newRow("five, previous from 2") << 5 << "2"
                                           << "cmdIndietro"
                                           << "1" << false;
    QTest::newRow("five, previous on first") << 5 << "1"
                                             << "cmdIndietro"
                                             << "1" << false;
    QTest::newRow("five, next on last") << 5 << "5"
                                        << "cmdAvanti"
                                        << "5" << false;
    // From a new card, Previous lands on card 1, not on the last card.
    QTest::newRow("five, previous from new") << 5 << none << "cmdIndietro"
                                             << "1" << false;
}

void TestMenu::navigation()
{
    QFETCH(int, cards);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, after);
    QFETCH(bool, emptyMessage);
    makeArchive(cards);
    // The hand-typed title is a marker: it survives only when no record is loaded, so comparing it
    // afterwards shows whether the press read a card.
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("scritto a mano"));
    menu()->lblPosizione()->setText(before);
    if (emptyMessage)
        m_app->dialogs().expect(Kind::Information, CardWindow::EmptyArchive);
    press(button.toLatin1().constData());
    QCOMPARE(position(), after);
    // A press counts as a move only when it ends on a position that is not empty and differs from
    // before; for example "five, next on last" has "5" before and after, so the typed title must
    // remain, while "five, first" from "3" must show "Menu 1".
    const bool moved = !after.isEmpty() && after != before;
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(),
             moved ? QStringLiteral("Menu %1").arg(after) : QStringLiteral("scritto a mano"));
    if (moved)
        QCOMPARE(menu()->flagBox()->isChecked(), after == u"4");
    // Navigation only reads, so the file keeps cards * Size bytes; an empty archive must stay
    // empty.
    QCOMPARE(fileBytes(archive()).size(), cards * TSchedaMenu::Size); // created, never changed
}

// Inserting into a missing archive creates it with one record and sets the position to 1; pressing
// Save again from position 1 updates that record, so the file stays one record long.
void TestMenu::saveNewCardCreatesTheArchive()
{
    QVERIFY(!QFile::exists(archive()));
    QTest::keyClicks(edit(QStringLiteral("txtTitolo")), QStringLiteral("  Pranzo di Pasqua "));
    QTest::keyClicks(edit(QStringLiteral("txtNome02")), QStringLiteral("Lasagne"));
    menu()->flagBox()->setChecked(true);
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    QCOMPARE(position(), QStringLiteral("1"));
    // The boxes keep what was typed; the stored copy is trimmed.
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("  Pranzo di Pasqua "));
    const QByteArray bytes = fileBytes(archive());
    QCOMPARE(bytes.size(), TSchedaMenu::Size);
    const TSchedaMenu stored(bytes);
    QCOMPARE(stored.text(TSchedaMenu::Titolo), QStringLiteral("Pranzo di Pasqua"));
    QCOMPARE(bytes.mid(0, 17), QByteArray("\x10Pranzo di Pasqua"));
    QCOMPARE(stored.text(TSchedaMenu::nome(2)), QStringLiteral("Lasagne"));
    // flag() yields an optional, so this also requires the stored flag to be readable, not only
    // true.
    QCOMPARE(stored.flag(), std::optional<bool>(true));

    // Saving again updates record 1.
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    QCOMPARE(fileBytes(archive()).size(), TSchedaMenu::Size);
}

// From position 2, Next loads record 3; the update may change only bytes 2 * Size up to 3 * Size,
// and the bytes before and after are compared with the original file.
void TestMenu::saveUpdatesOnlyItsRecord()
{
    makeArchive(5);
    const QByteArray before = fileBytes(archive());
    menu()->lblPosizione()->setText(QStringLiteral("2"));
    press("cmdAvanti");
    QCOMPARE(position(), QStringLiteral("3"));
    edit(QStringLiteral("txtAvvertenze"))->setText(QStringLiteral("Piccante"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Updated);
    press("cmdSalva");
    const QByteArray after = fileBytes(archive());
    QCOMPARE(after.size(), before.size());
    const int start = 2 * TSchedaMenu::Size;
    QCOMPARE(after.left(start), before.left(start));
    QCOMPARE(after.mid(start + TSchedaMenu::Size), before.mid(start + TSchedaMenu::Size));
    QCOMPARE(TSchedaMenu(after.mid(start, TSchedaMenu::Size)).text(TSchedaMenu::Avvertenze),
             QStringLiteral("Piccante"));
}

// A title of only spaces counts as blank, so saving warns, brings focus back to the title and
// never creates the archive.
void TestMenu::blankTitleIsRefused()
{
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("   "));
    // Focus is put on the notes first so that the hasFocus check shows the window moved it back.
    edit(QStringLiteral("txtNote"))->setFocus();
    m_app->dialogs().expect(Kind::Warning, TfrmMenu::TitleMissing);
    press("cmdSalva");
    QVERIFY(edit(QStringLiteral("txtTitolo"))->hasFocus());
    QVERIFY(!QFile::exists(archive())); // the archive was not even opened
}

// Duplicating card 4 turns the window into an unsaved copy: no position, flag cleared, fields kept
// and focus on the title. Saving then appends the copy as record 6 while record 4 keeps its bytes.
void TestMenu::duplicateThenSaveAppends()
{
    makeArchive(5);
    menu()->lblPosizione()->setText(QStringLiteral("3"));
    press("cmdAvanti"); // card 4, flagged
    QVERIFY(menu()->flagBox()->isChecked());
    // Record 4 starts after three records, at 3 * Size; the appended copy, record 6, starts at 5 *
    // Size.
    const QByteArray card4 = fileBytes(archive()).mid(3 * TSchedaMenu::Size, TSchedaMenu::Size);
    m_app->dialogs().expect(Kind::Information, CardWindow::DuplicateReady);
    press("cmdDuplica");
    QVERIFY(position().isEmpty());
    QVERIFY(!menu()->flagBox()->isChecked());
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Menu 4"));
    QVERIFY(edit(QStringLiteral("txtTitolo"))->hasFocus());
    edit(QStringLiteral("txtPrezzo01"))->setText(QStringLiteral("9,50"));
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    QCOMPARE(position(), QStringLiteral("6"));
    const QByteArray bytes = fileBytes(archive());
    QCOMPARE(bytes.mid(3 * TSchedaMenu::Size, TSchedaMenu::Size), card4);
    const TSchedaMenu copy(bytes.mid(5 * TSchedaMenu::Size));
    QCOMPARE(copy.text(TSchedaMenu::Titolo), QStringLiteral("Menu 4"));
    QCOMPARE(copy.text(TSchedaMenu::prezzo(1)), QStringLiteral("9,50"));
    // The copy is stored with an explicit false flag even though its source was flagged.
    QCOMPARE(copy.flag(), std::optional<bool>(false));
}

void TestMenu::duplicateRefusedOnANewCard()
{
    // A new card has no position and so nothing to copy: the warning comes and no archive file
    // appears.
    m_app->dialogs().expect(Kind::Warning, CardWindow::DuplicateRefused);
    press("cmdDuplica");
    QVERIFY(!QFile::exists(archive()));
}

void TestMenu::failedDuplicateWarns()
{
    // With a directory at the archive's path, reading card 4 for duplication fails; the window
    // warns yet is still left as a new card, position cleared and flag unticked.
    QVERIFY(QDir().mkpath(archive())); // a folder stands where the archive should be
    menu()->lblPosizione()->setText(QStringLiteral("4"));
    menu()->flagBox()->setChecked(true);
    m_app->dialogs().expect(Kind::Warning, CardWindow::AccessFailure);
    press("cmdDuplica");
    QVERIFY(position().isEmpty());
    QVERIFY(!menu()->flagBox()->isChecked());
}

// The archive is made read-only and two access errors are queued, one for the move to the first
// card and one for the save; Unprivileged is held only around those two presses.
void TestMenu::unreadableArchiveFails()
{
    makeArchive(2);
    const QByteArray before = fileBytes(archive());
    QFile::setPermissions(archive(), QFile::ReadOwner);
    // The folder and its parent keep full owner rights and give others only read and execute, so
    // another user can reach the archive path but cannot write in either folder.
    QFile::setPermissions(m_app->folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(QFileInfo(m_app->folder()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther);
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Nuovo"));
    m_app->dialogs().expect(Kind::Error, CardWindow::AccessFailure);
    m_app->dialogs().expect(Kind::Error, CardWindow::AccessFailure);
    {
        Unprivileged asUser;
        press("cmdPrimo");
        press("cmdSalva");
    }
    // The failed load leaves the position empty and the typed title in place.
    QVERIFY(position().isEmpty());
    QCOMPARE(edit(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Nuovo"));
    QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
    // The archive matches the copy taken before the presses, so the failed save wrote nothing.
    QCOMPARE(fileBytes(archive()), before);
}

void TestMenu::pricesAreStoredAsTyped_data()
{
    // Prices are free text: a decimal comma, words and a currency sign must each be stored
    // unchanged, both in a dish price and in the txtCoperto field.
    QTest::addColumn<QString>("price");
    QTest::newRow("decimal comma") << QStringLiteral("12,50");
    QTest::newRow("in words") << QStringLiteral("dodici euro");
    QTest::newRow("with sign") << QStringLiteral("€ 7");
}

void TestMenu::pricesAreStoredAsTyped()
{
    QFETCH(QString, price);
    edit(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Cena"));
    edit(QStringLiteral("txtPrezzo05"))->setText(price);
    edit(QStringLiteral("txtCoperto"))->setText(price);
    // Only the right-alignment bit is tested, so the vertical alignment flags may be anything.
    QCOMPARE(edit(QStringLiteral("txtPrezzo05"))->alignment() & Qt::AlignRight, Qt::AlignRight);
    m_app->dialogs().expect(Kind::Information, CardWindow::Inserted);
    press("cmdSalva");
    const TSchedaMenu stored(fileBytes(archive()));
    QCOMPARE(stored.text(TSchedaMenu::prezzo(5)), price);
    QCOMPARE(stored.text(TSchedaMenu::Coperto), price);
}

// Enter moves focus around a fixed ring: the four header boxes, then name, description and price
// for each of the ten rows, then txtAllergeni and txtNote. Pressing Enter once per box from the
// title visits every box and ends on the title again.
void TestMenu::enterRingRunsThroughAllBoxes()
{
    QStringList ring = {QStringLiteral("txtTitolo"), QStringLiteral("txtStagione"),
                        QStringLiteral("txtCoperto"), QStringLiteral("txtAvvertenze")};
    for (int row = 1; row <= 10; ++row) {
        // Row numbers get two digits with a leading zero, so 7 gives "txtNome07" and 10 gives
        // "txtNome10".
        const QString k = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        ring << QStringLiteral("txtNome") + k << QStringLiteral("txtDescrizione") + k
             << QStringLiteral("txtPrezzo") + k;
    }
    ring << QStringLiteral("txtAllergeni") << QStringLiteral("txtNote");
    // 4 header boxes + 10 rows * 3 boxes + 2 trailing boxes = 36.
    QCOMPARE(ring.size(), 36);
    edit(QStringLiteral("txtTitolo"))->setFocus();
    for (int step = 1; step <= ring.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // After step n focus must be on ring[n % 36]; step 1 lands on txtStagione, and step 36
        // wraps to index 0, txtTitolo.
        QCOMPARE(QApplication::focusWidget()->objectName(), ring[step % ring.size()]);
    }
    // Length limits differ by box: 120 characters for the title, 15 for txtCoperto and 250 for a
    // dish description.
    QCOMPARE(CharacterLimit::of(edit(QStringLiteral("txtTitolo"))), 120);
    QCOMPARE(CharacterLimit::of(edit(QStringLiteral("txtCoperto"))), 15);
    QCOMPARE(CharacterLimit::of(edit(QStringLiteral("txtDescrizione10"))), 250);
}

// importDish fills only row 7's three boxes and trims the name and the price, as the expected
// texts show: "  Risotto alla milanese " becomes "Risotto alla milanese" and " 11,00" becomes
// "11,00". Every other field must be unchanged, the position stays "1" and nothing is saved.
void TestMenu::dishHandBackFillsOneRow()
{
    makeArchive(2);
    press("cmdPrimo");
    const Record before = menu()->recordFromFields();
    menu()->importDish(7, QStringLiteral("  Risotto alla milanese "),
                       QStringLiteral("Con zafferano"), QStringLiteral(" 11,00"));
    QCOMPARE(edit(QStringLiteral("txtNome07"))->text(), QStringLiteral("Risotto alla milanese"));
    QCOMPARE(edit(QStringLiteral("txtDescrizione07"))->text(), QStringLiteral("Con zafferano"));
    QCOMPARE(edit(QStringLiteral("txtPrezzo07"))->text(), QStringLiteral("11,00"));
    const Record after = menu()->recordFromFields();
    for (int field = 0; field < TSchedaMenu::FieldCount; ++field) {
        const bool row7 = field == TSchedaMenu::nome(7) || field == TSchedaMenu::descrizione(7) ||
                          field == TSchedaMenu::prezzo(7);
        if (!row7)
            QCOMPARE(after.text(field), before.text(field));
    }
    QCOMPARE(position(), QStringLiteral("1"));
    // Record 1 on disk must still equal a freshly built sampleMenu(1), which is what makeArchive
    // wrote there.
    QCOMPARE(fileBytes(archive()).mid(0, TSchedaMenu::Size), sampleMenu(1).bytes()); // not saved
}

// The status label shows the ready text on a new card, a hint while the pointer is over row 3's
// import arrow, and becomes empty over a section frame.
void TestMenu::hintsAndHighlight()
{
    auto *status = child<QLabel>(menu(), QStringLiteral("panInfo"));
    QCOMPARE(status->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QWidget *arrow = child<QWidget>(menu(), QStringLiteral("impPietanza03"));
    // QTest::mouseMove places the pointer, and a MouseMove event is also sent straight to the
    // arrow so that the widget receives a move at (5, 5) in its own coordinates.
    QTest::mouseMove(arrow, {5, 5});
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), arrow->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &move);
    QCOMPARE(status->text(), QStringLiteral("Importa i dati dall'archivio delle ricette."));
    QWidget *frame = child<QWidget>(menu(), QStringLiteral("shpSezione01"));
    QMouseEvent overFrame(QEvent::MouseMove, QPointF(2, 2), frame->mapToGlobal(QPointF(2, 2)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &overFrame);
    QCOMPARE(status->text(), QString());
}

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
