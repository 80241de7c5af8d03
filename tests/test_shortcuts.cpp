// Keyboard and accessibility of the real windows: the card windows' shortcuts, the launcher
// reached with the keyboard, and the picture buttons' accessible names and descriptions.
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/common/PictureButton.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>

#include <map>
#include <memory>

namespace {

// Three saved cards, so that every move from the second one has somewhere to go.
void writeCards(AppFixture &app, bool menus)
{
    // Picks the layout of the archive that this kind of card window reads, so that the file name
    // and the record size match that window.
    const RecordFormat &format =
        menus ? TSchedaMenu::recordFormat() : TSchedaRicetta::recordFormat();
    // Each card is appended as one fixed-size record, so the three cards sit in the file in the
    // order "Scheda 1", "Scheda 2", "Scheda 3".
    ArchiveFile archive(app.file(format.archiveName.toString()), format.size);
    for (int i = 1; i <= 3; ++i) {
        Record card(format);
        card.setText(0, QStringLiteral("Scheda %1").arg(i)); // the name or the title
        card.setFlag(false);
        archive.append(card.bytes());
    }
}

CardWindow *cardWindow(AppFixture &app, bool menus)
{
    // Both card windows come from the fixture's context and are cast to their common CardWindow
    // base, so one test body drives the recipe window and the menu window alike.
    return menus ? static_cast<CardWindow *>(app.context().menu())
                 : static_cast<CardWindow *>(app.context().ricette());
}

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void keyClicksExactlyItsButton_data();
    void keyClicksExactlyItsButton();
    void launcherChoicesByKeyboard();
    void pictureButtonsNamedAndDescribed_data();
    void pictureButtonsNamedAndDescribed();
};

void TestShortcuts::keyClicksExactlyItsButton_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("position"); // after the key, from card 2; "-" when not checked

    // Each row pairs a key with the only button it may click and with the text the position label
    // must show afterwards, starting from card 2. An empty text means the label must be empty, as
    // after New.
    const struct
    {
        QKeySequence key;
        const char *button;
        const char *position;
    } rows[] = {
        {QKeySequence::New, "cmdNuovo", ""},
        {QKeySequence::Save, "cmdSalva", "2"},
        {QKeySequence::Find, "cmdTrova", "-"},
        {QKeySequence::Print, "cmdStampa", "-"},
        {QKeySequence(Qt::Key_PageUp), "cmdIndietro", "1"},
        {QKeySequence(Qt::Key_PageDown), "cmdAvanti", "3"},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), "cmdPrimo", "1"},
        {QKeySequence(Qt::CTRL | Qt::Key_End), "cmdUltimo", "3"},
        {QKeySequence(Qt::Key_F1), "cmdGuida", "2"},
    };
    // Every row runs once for each window, which gives 18 cases named like "recipe cmdSalva" and
    // "menu cmdSalva".
    for (bool menus : {false, true}) {
        for (const auto &row : rows) {
            QTest::addRow("%s %s", menus ? "menu" : "recipe", row.button)
                << menus << row.key << QString::fromLatin1(row.button)
                << QString::fromLatin1(row.position);
        }
    }
}

void TestShortcuts::keyClicksExactlyItsButton()
{
    QFETCH(bool, menus);
    QFETCH(QKeySequence, key);
    QFETCH(QString, button);
    QFETCH(QString, position);
    AppFixture app;
    writeCards(app, menus);
    CardWindow *window = cardWindow(app, menus);
    // The window is shown maximized and the test waits until it is active, so that the key event
    // below reaches a focused widget inside this window.
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowActive(window));
    {
        ArchiveFile archive(app.file(window->objectName() == u"frmMenu"
                                         ? QStringLiteral("Menu.pro")
                                         : QStringLiteral("Ricettario.pro")),
                            menus ? TSchedaMenu::Size : TSchedaRicetta::Size);
        // Reads the second saved card (index 1) and hands it over as position 2. From there,
        // PageUp and Ctrl+Home must reach "1", and PageDown and Ctrl+End must reach "3", as the
        // rows expect.
        archive.seek(1);
        window->loadRecord(
            Record(menus ? TSchedaMenu::recordFormat() : TSchedaRicetta::recordFormat(),
                   archive.read()),
            2);
    }

    // Only clickable buttons get a spy, keyed by object name. QSignalSpy cannot be copied, so each
    // one is held through a unique_ptr.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (PictureButton *picture : window->findChildren<PictureButton *>()) {
        if (picture->isClickable())
            spies[picture->objectName()] =
                std::make_unique<QSignalSpy>(picture, &PictureButton::clicked);
    }
    // Without this check a missing or unclickable button would slip through, because the loop
    // below would then find every spy at 0.
    QVERIFY(spies.count(button));
    // Whatever window the button opens is closed again at once.
    ModalDriver<QDialog> closer([](QDialog *dialog) { dialog->close(); });
    // The key goes to whatever widget has focus when the window opens, as a user's key would. So
    // the shortcut must work from the default focus, not only from the button itself.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == window);
    QTest::keySequence(focus, key);

    // The named button's spy must count exactly 1 and every other clickable button's spy must
    // count 0. The failure message names the button that broke the rule.
    for (const auto &[name, spy] : spies)
        QVERIFY2(spy->count() == (name == button ? 1 : 0), qPrintable(name));
    if (position != u"-")
        QCOMPARE(window->lblPosizione()->text(), position);
    window->hide();
}

void TestShortcuts::launcherChoicesByKeyboard()
{
    AppFixture app;
    TfrmAvvio *launcher = app.context().avvio();
    launcher->showMaximized();
    QVERIFY(QTest::qWaitForWindowActive(launcher));
    // The launcher must open with focus on btnRicette, and a single Tab must move it to btnMenu.
    // This pins down both the starting focus and the tab order.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnRicette"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnMenu"));
    // Return on the focused button must open the menu card window and hide the launcher.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(app.context().menu()->isVisible());
    QVERIFY(!launcher->isVisible());
    app.context().menu()->hide();
}

void TestShortcuts::pictureButtonsNamedAndDescribed_data()
{
    // The int selects the window shown below: 0 is the launcher, 1 the recipe card window, 2 the
    // menu card window.
    QTest::addColumn<int>("window");
    QTest::newRow("launcher") << 0;
    QTest::newRow("recipe card") << 1;
    QTest::newRow("menu card") << 2;
}

void TestShortcuts::pictureButtonsNamedAndDescribed()
{
    QFETCH(int, window);
    AppFixture app;
    QWidget *shown = window == 0   ? static_cast<QWidget *>(app.context().avvio())
                     : window == 1 ? static_cast<QWidget *>(app.context().ricette())
                                   : static_cast<QWidget *>(app.context().menu());
    shown->show();
    const bool cards = window != 0;
    for (PictureButton *picture : shown->findChildren<PictureButton *>()) {
        if (!picture->isClickable())
            continue;
        const QString name = picture->objectName();
        QVERIFY2(!picture->accessibleName().isEmpty(), qPrintable(name));
        // The accessible name must not start with the first three characters of the object name,
        // for example "cmd" or "btn". This catches a name that merely echoes the object name.
        QVERIFY2(!picture->accessibleName().startsWith(name.first(3)), qPrintable(name));
        // The card windows tell every button's hint in their status line.
        if (cards)
            QVERIFY2(!picture->accessibleDescription().isEmpty(), qPrintable(name));
    }
    // The Save button's name carries the platform's own text for the standard Save key, for
    // example "Salva (Ctrl+S)" where that key is Ctrl+S.
    if (cards)
        QCOMPARE(shown->findChild<PictureButton *>(QStringLiteral("cmdSalva"))->accessibleName(),
                 QStringLiteral("Salva (%1)")
                     .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    shown->hide();
}

QTEST_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
