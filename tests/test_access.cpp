/*
 * Tests the login window and the password-change window from start to finish, with a new
 * application fixture for each test. Each test starts the program, waits for the login window to
 * become active, and drives fields and buttons with simulated keys and clicks. It then checks
 * which windows are visible, what the fields hold, where focus sits and which message boxes were
 * expected through the fixture's dialogs. The password store is the fixture file unins000.dll, and
 * its bytes are read before and after an action to show that a refused, cancelled or failed change
 * leaves it untouched. In the fresh store, benvenutissimo is the accepted password.
 */
#include "core/access/PasswordStore.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/access/TfrmPassword.h"
#include "gui/launcher/TfrmAvvio.h"
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/Unprivileged.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Message texts the windows are expected to show, shared by several tests and data rows.
const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
const QString WrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString Unconfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
    "reinserire entrambi i valori.");
const QString ChangeFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");

using Kind = Dialogs::Kind;

} // namespace

// QtTest runs init before and cleanup after every slot, so each test sees a newly started program
// and a store in its starting state.
class TestAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void login_accepted_data();
    void login_accepted();
    void login_wrongPasswordEmptiesTheField();
    void login_blankFieldDoesNothing();
    void login_damagedStore_data();
    void login_damagedStore();
    void login_highlightFollowsTheFocus();

    void change_fieldsAndButton();
    void change_refused_data();
    void change_refused();
    void change_succeeds();
    void change_closeChangesNothing();
    void change_enterRingNeverSubmits();
    void change_unwritableStore();

private:
    // The windows are fetched from the context on every call instead of being kept, so each call
    // returns whatever window the context holds at that moment.
    TfrmPassword *login() { return m_app->context().password(); }
    TfrmCambiaPassword *changer() { return m_app->context().cambiaPassword(); }
    QLineEdit *edit(QWidget *window, const char *name)
    {
        // Looks the control up by object name, so renaming a control in the window breaks these
        // lookups.
        return child<QLineEdit>(window, QString::fromLatin1(name));
    }
    QPushButton *button(QWidget *window, const char *name)
    {
        return child<QPushButton>(window, QString::fromLatin1(name));
    }
    void openChanger();
    void fillChanger(const QString &old, const QString &fresh, const QString &confirm);
    QString storedValue() const;

    std::unique_ptr<AppFixture> m_app;
};

void TestAccess::init()
{
    // The fixture is built anew here and destroyed in cleanup, so no window, message or file
    // change carries over between tests.
    m_app = std::make_unique<AppFixture>();
    m_app->context().start();
    // Focus checks such as hasFocus only hold once the window is active, so every test starts from
    // this point.
    QVERIFY(QTest::qWaitForWindowActive(login()));
}

void TestAccess::cleanup()
{
    // Expected messages are checked while the fixture still exists; resetting it first would lose
    // what it recorded.
    m_app->checkMessages();
    m_app.reset();
    // After the fixture is destroyed no top-level widget may remain, which shows that every window
    // opened by a test belongs to the fixture.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QString TestAccess::storedValue() const
{
    // The store's raw bytes as Latin-1 text, so a before and after comparison catches any change
    // to the file.
    return QString::fromLatin1(fileBytes(m_app->file(QStringLiteral("unins000.dll"))));
}

// The same password in three spellings: the third row shows that surrounding blanks and letter
// case are both ignored. byEnter picks Return in the field instead of a click on OK.
void TestAccess::login_accepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("lower case, OK") << QStringLiteral("benvenutissimo") << false;
    QTest::newRow("capitals, Enter") << QStringLiteral("BENVENUTISSIMO") << true;
    QTest::newRow("mixed case with blanks") << QStringLiteral("  BenVenutissimo  ") << false;
}

void TestAccess::login_accepted()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QLineEdit *field = edit(login(), "txtPassword");
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // OK stays disabled until something is typed.
    QVERIFY(!button(login(), "cmdOK")->isEnabled());
    QTest::keyClicks(field, typed);
    QVERIFY(button(login(), "cmdOK")->isEnabled());
    if (byEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        QTest::mouseClick(button(login(), "cmdOK"), Qt::LeftButton);
    // On success the launcher window appears and the login window hides, while the field keeps the
    // typed text; only a refusal empties it.
    QVERIFY(m_app->context().avvio()->isVisible());
    QVERIFY(!login()->isVisible());
    QCOMPARE(field->text(), typed);
}

void TestAccess::login_wrongPasswordEmptiesTheField()
{
    QLineEdit *field = edit(login(), "txtPassword");
    // A shorter word that the accepted password begins with, so the comparison is shown to be on
    // the whole text.
    QTest::keyClicks(field, QStringLiteral("benvenuto"));
    m_app->dialogs().expect(Kind::Plain, WrongPassword);
    // The keypad Enter key submits just as Return does.
    QTest::keyClick(field, Qt::Key_Enter);
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->hasFocus());
    // OK goes back to disabled because the field has been emptied.
    QVERIFY(!button(login(), "cmdOK")->isEnabled());
    QVERIFY(login()->isVisible());
    QVERIFY(!m_app->context().avvio()->isVisible());
    // The wrong-password box offers only an OK button.
    QCOMPARE(m_app->dialogs().log().first().buttons, Dialogs::Buttons::Ok);
}

void TestAccess::login_blankFieldDoesNothing()
{
    QLineEdit *field = edit(login(), "txtPassword");
    // Blanks alone count as an empty field.
    QTest::keyClicks(field, QStringLiteral("   "));
    QVERIFY(!button(login(), "cmdOK")->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    // Return on a blank field raises no message at all.
    QVERIFY(m_app->dialogs().log().isEmpty());
    QVERIFY(login()->isVisible());
    // Text put in by the program counts as well as typing.
    field->setText(QStringLiteral("x"));
    QVERIFY(button(login(), "cmdOK")->isEnabled());
}

void TestAccess::login_damagedStore_data()
{
    // Each row replaces the store with the given bytes before logging in with the right password.
    QTest::addColumn<QByteArray>("store"); // null: no store at all
    QTest::addColumn<QString>("message");
    // A missing store and an empty value both give the ordinary wrong-password message; only a
    // value with characters outside hexadecimal gives the read-failure message.
    QTest::newRow("missing store refuses every password") << QByteArray() << WrongPassword;
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << WrongPassword;
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=64XZ\r\n") << ReadFailure;
}

void TestAccess::login_damagedStore()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, message);
    const QString path = m_app->file(QStringLiteral("unins000.dll"));
    // The store is removed first so the null row runs with no file at all.
    QFile::remove(path);
    if (!store.isNull())
        writeFile(path, store);
    QLineEdit *field = edit(login(), "txtPassword");
    QTest::keyClicks(field, QStringLiteral("benvenutissimo"));
    // The expected message is registered before the click that raises it.
    m_app->dialogs().expect(Kind::Plain, message);
    QTest::mouseClick(button(login(), "cmdOK"), Qt::LeftButton);
    QVERIFY(login()->isVisible());
    // The read failure leaves the window as it was; a wrong password empties the field.
    QCOMPARE(field->text().isEmpty(), message == WrongPassword);
    // Neither failure writes the store: a missing file stays missing and damaged bytes stay as
    // given.
    QCOMPARE(QFile::exists(path), !store.isNull()); // never created nor repaired
}

void TestAccess::login_highlightFollowsTheFocus()
{
    // effPassword is visible only while txtPassword has the focus.
    QWidget *highlight = login()->findChild<QWidget *>(QStringLiteral("effPassword"));
    QVERIFY(highlight->isVisible());
    button(login(), "btnCambiaPassword")->setFocus();
    QVERIFY(!highlight->isVisible());
    edit(login(), "txtPassword")->setFocus();
    QVERIFY(highlight->isVisible());
}

void TestAccess::openChanger()
{
    // Opening the change window hides the login window; the two are never shown together.
    QTest::mouseClick(button(login(), "btnCambiaPassword"), Qt::LeftButton);
    QVERIFY(changer()->isVisible());
    QVERIFY(!login()->isVisible());
    // Waits for activation so that the focus checks in the callers hold.
    QVERIFY(QTest::qWaitForWindowActive(changer()));
}

void TestAccess::fillChanger(const QString &old, const QString &fresh, const QString &confirm)
{
    // Types into the three fields in order; an empty string types nothing, which leaves that field
    // empty.
    QTest::keyClicks(edit(changer(), "txtPasswordOld"), old);
    QTest::keyClicks(edit(changer(), "txtPasswordNew"), fresh);
    QTest::keyClicks(edit(changer(), "txtConferma"), confirm);
}

void TestAccess::change_fieldsAndButton()
{
    edit(login(), "txtPassword")->setText(QStringLiteral("qualcosa"));
    openChanger();
    QPushButton *ok = button(changer(), "cmdOK");
    // The change window opens with the focus on the old-password field, and its highlight follows
    // the focus as the login window's does.
    QVERIFY(edit(changer(), "txtPasswordOld")->hasFocus());
    QVERIFY(changer()->findChild<QWidget *>(QStringLiteral("effPasswordOld"))->isVisible());
    QVERIFY(!changer()->findChild<QWidget *>(QStringLiteral("effConferma"))->isVisible());
    fillChanger(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "));
    // All three fields must hold non-blank text before OK is enabled, and clearing any one of them
    // disables it again.
    QVERIFY(!ok->isEnabled()); // a confirmation of blanks is empty
    QTest::keyClicks(edit(changer(), "txtConferma"), QStringLiteral("c"));
    QVERIFY(ok->isEnabled());
    edit(changer(), "txtConferma")->setFocus();
    QVERIFY(changer()->findChild<QWidget *>(QStringLiteral("effConferma"))->isVisible());
    QVERIFY(!changer()->findChild<QWidget *>(QStringLiteral("effPasswordOld"))->isVisible());
    edit(changer(), "txtPasswordNew")->clear();
    QVERIFY(!ok->isEnabled());
}

// An empty QString in an after column means the window emptied that field; focus names the field
// that must hold the focus after the refusal.
void TestAccess::change_refused_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("oldAfter");
    QTest::addColumn<QString>("freshAfter");
    QTest::addColumn<QString>("confirmAfter");
    QTest::addColumn<QString>("focus");
    QTest::newRow("wrong old password")
        << QStringLiteral("benvenuto") << QStringLiteral("pesto") << QStringLiteral("pesto")
        << WrongOld << QString() << QStringLiteral("pesto") << QStringLiteral("pesto")
        << QStringLiteral("txtPasswordOld");
    QTest::newRow("confirmed in another case")
        << QStringLiteral("benvenutissimo") << QStringLiteral("pesto") << QStringLiteral("PESTO")
        << Unconfirmed << QStringLiteral("benvenutissimo") << QString() << QString()
        << QStringLiteral("txtPasswordNew");
    const QString euro = QStringLiteral("pesto€");
    // A character outside Latin-1 is refused with all three fields kept as typed.
    QTest::newRow("character outside Latin-1")
        << QStringLiteral("benvenutissimo") << euro << euro
        << QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. Si "
                          "possono usare lettere (anche accentate), cifre, spazi e i comuni "
                          "segni di punteggiatura.")
        << QStringLiteral("benvenutissimo") << euro << euro << QStringLiteral("txtPasswordNew");
    // 256 characters, one more than the limit the message states, so this row sits just past the
    // boundary.
    const QString longer(256, u'p');
    QTest::newRow("longer than 255 characters")
        << QStringLiteral("benvenutissimo") << longer << longer
        << QStringLiteral("Attenzione: la nuova password non può superare i 255 caratteri.")
        << QStringLiteral("benvenutissimo") << longer << longer << QStringLiteral("txtPasswordNew");
}

void TestAccess::change_refused()
{
    QFETCH(QString, message);
    const QString before = storedValue();
    openChanger();
    QFETCH(QString, old);
    // Only the old password is typed here; the new values are set directly below, so the euro sign
    // and the 256-character value arrive whole.
    fillChanger(old, QString(), QString());
    QFETCH(QString, fresh);
    QFETCH(QString, confirm);
    edit(changer(), "txtPasswordNew")->setText(fresh);
    edit(changer(), "txtConferma")->setText(confirm);
    m_app->dialogs().expect(Kind::Plain, message);
    QTest::mouseClick(button(changer(), "cmdOK"), Qt::LeftButton);
    // QTEST compares the value with the named column of the current data row.
    QTEST(edit(changer(), "txtPasswordOld")->text(), "oldAfter");
    QTEST(edit(changer(), "txtPasswordNew")->text(), "freshAfter");
    QTEST(edit(changer(), "txtConferma")->text(), "confirmAfter");
    QTEST(QApplication::focusWidget()->objectName(), "focus");
    QVERIFY(changer()->isVisible());
    // A refused change leaves the stored bytes unchanged.
    QCOMPARE(storedValue(), before);
}

void TestAccess::change_succeeds()
{
    openChanger();
    // The old password is accepted with leading blanks and in capitals, and a new value with a
    // trailing blank matches a confirmation without it, so both sides are trimmed before
    // comparing.
    fillChanger(QStringLiteral("  BENVENUTISSIMO"), QStringLiteral("Pizza Margherita "),
                QStringLiteral("Pizza Margherita"));
    m_app->dialogs().expect(Kind::Plain, Changed);
    QTest::mouseClick(button(changer(), "cmdOK"), Qt::LeftButton);
    // Success closes the change window and returns to an active login window with an empty,
    // focused field.
    QVERIFY(!changer()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(login()));
    QVERIFY(edit(login(), "txtPassword")->text().isEmpty());
    QVERIFY(edit(login(), "txtPassword")->hasFocus());

    // The old password is refused, the new one accepted in any case.
    QLineEdit *field = edit(login(), "txtPassword");
    QTest::keyClicks(field, QStringLiteral("benvenutissimo"));
    m_app->dialogs().expect(Kind::Plain, WrongPassword);
    // After the change, the old password gets the wrong-password message and the field is emptied
    // before the next attempt.
    QTest::keyClick(field, Qt::Key_Return);
    // The new password typed with inverted case is accepted.
    QTest::keyClicks(field, QStringLiteral("pIZZA mARGHERITA"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(m_app->context().avvio()->isVisible());
}

void TestAccess::change_closeChangesNothing()
{
    const QString before = storedValue();
    // Text left in the login field must not survive the trip through the change window.
    edit(login(), "txtPassword")->setText(QStringLiteral("prima"));
    openChanger();
    fillChanger(QStringLiteral("benvenutissimo"), QStringLiteral("x"), QStringLiteral("x"));
    // cmdEsci closes the window without saving, even though all three fields hold a valid change.
    QTest::mouseClick(button(changer(), "cmdEsci"), Qt::LeftButton);
    QVERIFY(!changer()->isVisible());
    QVERIFY(login()->isVisible());
    QVERIFY(edit(login(), "txtPassword")->text().isEmpty());
    // lblMemory of the login window is also empty after the return.
    QVERIFY(child<QLabel>(login(), QStringLiteral("lblMemory"))->text().isEmpty());
    QCOMPARE(storedValue(), before);

    // Opened again, the window starts empty.
    openChanger();
    // Values typed before closing are not kept for the next opening.
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QVERIFY(edit(changer(), name)->text().isEmpty());
    QTest::mouseClick(button(changer(), "cmdEsci"), Qt::LeftButton);
}

void TestAccess::change_enterRingNeverSubmits()
{
    const QString before = storedValue();
    openChanger();
    fillChanger(QStringLiteral("benvenutissimo"), QStringLiteral("ragu"), QStringLiteral("ragu"));
    const QStringList ring = {QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"),
                              QStringLiteral("txtConferma")};
    edit(changer(), "txtPasswordOld")->setFocus();
    // Return moves the focus to the next field and wraps from the last one to the first: starting
    // on the old field, steps 1 to 4 give ring[1], ring[2], ring[0], ring[1]. Four steps cover the
    // wrap once, and no step submits the change.
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), ring[step % 3]);
    }
    QVERIFY(changer()->isVisible());
    QCOMPARE(storedValue(), before);
}

void TestAccess::change_unwritableStore()
{
    // The program folder loses every write bit, so no file can be made or replaced inside it.
    QFile::setPermissions(m_app->folder(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The other bits on the parent and on the folder let the unprivileged user reach the store, so
    // the failure comes from the missing write rights and not from a path it cannot reach.
    QFile::setPermissions(QFileInfo(m_app->folder()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther);
    const QString path = m_app->file(QStringLiteral("unins000.dll"));
    // The store itself is read-only for everyone as well.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
    const QString before = storedValue();
    openChanger();
    fillChanger(QStringLiteral("benvenutissimo"), QStringLiteral("pesto"), QStringLiteral("pesto"));
    m_app->dialogs().expect(Kind::Plain, ChangeFailure);
    {
        // Only the click runs as an ordinary user, so the fixture's own setup and teardown keep
        // the rights they need.
        Unprivileged asUser;
        QTest::mouseClick(button(changer(), "cmdOK"), Qt::LeftButton);
    }
    // The owner's write right is restored so cleanup can remove the folder.
    QFile::setPermissions(m_app->folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(changer()->isVisible());
    // After the failed write the window stays open with the typed new password kept, and the store
    // keeps its old bytes.
    QCOMPARE(edit(changer(), "txtPasswordNew")->text(), QStringLiteral("pesto"));
    QCOMPARE(storedValue(), before);
}

// QTEST_MAIN builds the QApplication and runs each private slot as a test.
QTEST_MAIN(TestAccess)
#include "test_access.moc"
