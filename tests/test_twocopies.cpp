// Two copies of the program on one shared folder, each with its card window on the same card.
// The second Save must not silently wipe out what the first one saved meanwhile.
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/cards/CardWindow.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/Files.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;

// Information text a successful save shows; every save the test expects to succeed registers it
// with the dialogs stub before Save is pressed.
const QString Updated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Whether the first copy saves card 2 before the second copy does; the data table carries it as an
// int and the test casts it back.
enum class Other { Nothing, SavedMeanwhile };

// Lets one test body drive recipes and menus alike: the record layout, the object name of the key
// line edit, that field's index in the record, and a function that gets the archive's card window
// from a context.
struct Archive
{
    const RecordFormat &format;
    QString keyField; // the field a user types into
    int keyIndex;
    CardWindow *(*window)(AppContext &);
};

// Both entries are function-local statics built on first call, so the returned reference stays
// valid for the whole run.
const Archive &archiveOf(bool menus)
{
    static const Archive recipes{TSchedaRicetta::recordFormat(), QStringLiteral("txtNome"),
                                 TSchedaRicetta::Nome,
                                 [](AppContext &c) -> CardWindow * { return c.ricette(); }};
    static const Archive menuArchive{TSchedaMenu::recordFormat(), QStringLiteral("txtTitolo"),
                                     TSchedaMenu::Titolo,
                                     [](AppContext &c) -> CardWindow * { return c.menu(); }};
    return menus ? menuArchive : recipes;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveOfTheSameCard_data();
    void saveOfTheSameCard();

private:
    CardWindow *open(AppFixture &app, const Archive &archive);
    void press(CardWindow *window, const char *name);
    QByteArray cardOnDisk(const Archive &archive, qint64 number);

    std::unique_ptr<AppFixture> m_first;
    std::unique_ptr<AppFixture> m_second;
};

// The second fixture works on the first one's folder, so both copies read and write the same
// archive file; each data row starts with a fresh pair.
void TestTwoCopies::init()
{
    m_first = std::make_unique<AppFixture>();
    m_second = AppFixture::onFolderOf(*m_first);
}

// Dialog expectations of both copies are checked before teardown, and the fixtures are destroyed
// in reverse order of creation.
void TestTwoCopies::cleanup()
{
    m_first->checkMessages();
    m_second->checkMessages();
    m_second.reset();
    m_first.reset();
}

CardWindow *TestTwoCopies::open(AppFixture &app, const Archive &archive)
{
    CardWindow *window = archive.window(app.context());
    window->show();
    // The archive gets two cards, so the last card is number 2.
    press(window, "cmdUltimo"); // the second card
    return window;
}

void TestTwoCopies::press(CardWindow *window, const char *name)
{
    QTest::mouseClick(child<QWidget>(window, QString::fromLatin1(name)), Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
}

// Reads through the first fixture's path, which is also the second's; seek is zero-based, so card
// 1 sits at index 0.
QByteArray TestTwoCopies::cardOnDisk(const Archive &archive, qint64 number)
{
    ArchiveFile file(m_first->file(archive.format.archiveName.toString()), archive.format.size);
    file.seek(number - 1);
    return file.read();
}

// Three rows per archive, six in all; an answer of -1 means no confirmation is expected because
// nobody else saved.
void TestTwoCopies::saveOfTheSameCard_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("answer"); // to the question, when one comes
    for (const bool menus : {false, true}) {
        const char *name = menus ? "menus" : "recipes";
        QTest::addRow("%s, nobody else saved", name) << menus << int(Other::Nothing) << -1;
        QTest::addRow("%s, other copy saved, overwrite", name)
            << menus << int(Other::SavedMeanwhile) << int(Answer::Yes);
        QTest::addRow("%s, other copy saved, keep theirs", name)
            << menus << int(Other::SavedMeanwhile) << int(Answer::No);
    }
}

void TestTwoCopies::saveOfTheSameCard()
{
    QFETCH(bool, menus);
    QFETCH(int, other);
    QFETCH(int, answer);
    const Archive &archive = archiveOf(menus);
    {
        // The scope closes the file before any window opens, after appending two unflagged cards
        // keyed Prima and Seconda.
        ArchiveFile file(m_first->file(archive.format.archiveName.toString()), archive.format.size);
        for (const QString &name : {QStringLiteral("Prima"), QStringLiteral("Seconda")}) {
            Record card(archive.format);
            card.setText(archive.keyIndex, name);
            card.setFlag(false);
            file.append(card.bytes());
        }
    }
    // Snapshot of card 1, used at the end to show that saving card 2 touched no other record.
    const QByteArray firstCard = cardOnDisk(archive, 1);

    // Both workstations show card 2; the first one saves a change of its own meanwhile.
    CardWindow *mine = open(*m_second, archive);
    if (Other(other) == Other::SavedMeanwhile) {
        CardWindow *theirs = open(*m_first, archive);
        child<QLineEdit>(theirs, archive.keyField)->setText(QStringLiteral("Loro"));
        m_first->dialogs().expect(Kind::Information, Updated);
        press(theirs, "cmdSalva");
    }
    // Without a save by the other copy, these are the bytes of card 2 as first written.
    const QByteArray theirBytes = cardOnDisk(archive, 2);

    child<QLineEdit>(mine, archive.keyField)->setText(QStringLiteral("Mia"));
    // Captured before Save, because after a No the window reloads the other copy's card.
    const QByteArray myBytes = mine->recordFromFields().bytes();
    if (answer >= 0)
        m_second->dialogs().expect(Kind::Confirmation, CardWindow::ChangedElsewhere,
                                   Answer(answer));
    // Information is expected for the no-conflict row (-1) and for Yes; a No leaves the card
    // unsaved.
    if (answer != int(Answer::No))
        m_second->dialogs().expect(Kind::Information, Updated);
    press(mine, "cmdSalva");

    const bool keptTheirs = answer == int(Answer::No);
    QCOMPARE(cardOnDisk(archive, 2), keptTheirs ? theirBytes : myBytes);
    QCOMPARE(child<QLineEdit>(mine, archive.keyField)->text(),
             keptTheirs ? QStringLiteral("Loro") : QStringLiteral("Mia"));
    // The window stays on card 2 whatever the answer.
    QCOMPARE(mine->lblPosizione()->text(), QStringLiteral("2"));
    QCOMPARE(cardOnDisk(archive, 1), firstCard);
    // Exactly two records long, so the save overwrote card 2 in place and appended nothing.
    QCOMPARE(fileBytes(m_first->file(archive.format.archiveName.toString())).size(),
             2 * archive.format.size);

    // Saving again after either answer compares with what is now on disk: no new question.
    child<QLineEdit>(mine, archive.keyField)->setText(QStringLiteral("Ancora mia"));
    // Only the information is expected; a confirmation here would be unexpected.
    m_second->dialogs().expect(Kind::Information, Updated);
    press(mine, "cmdSalva");
    QCOMPARE(cardOnDisk(archive, 2), mine->recordFromFields().bytes());
}

QTEST_MAIN(TestTwoCopies)
#include "test_twocopies.moc"
