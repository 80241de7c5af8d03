#include "core/archive/IoError.h"
#include "gui/common/EnterChain.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/StatusHints.h"
#include "gui/context/Application.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "support/ModalDriver.h"
#include "testing/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window with the three mechanisms installed, as a card window has them.
struct Window
{
    // Top-level widget that owns every child below through Qt parenting, so the raw pointers that
    // follow stay valid exactly as long as the struct.
    QWidget window;
    QWidget *panel;
    QWidget *frame;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *button;
    QLabel *caption;
    QLabel *status;

    // Builds the widget tree with fixed geometry so the mouse tests can aim at known points. The
    // frame spans x 200–350 and y 10–160, so the point (380, 200) on the panel lies outside every
    // child.
    Window()
    {
        window.resize(400, 300);
        panel = new QWidget(&window);
        panel->setGeometry(0, 0, 400, 300);
        frame = new QWidget(panel);
        frame->setGeometry(200, 10, 150, 150);
        first = new QLineEdit(panel);
        first->setGeometry(10, 10, 150, 22);
        second = new QLineEdit(panel);
        second->setGeometry(10, 40, 150, 22);
        button = new QPushButton(QStringLiteral("Salva"), panel);
        button->setGeometry(10, 80, 80, 30);
        caption = new QLabel(QStringLiteral("Nome:"), panel);
        caption->setGeometry(10, 120, 80, 20);
        status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), panel);
        status->setGeometry(10, 270, 380, 20);

        // Each field gets its own idle colour, white or pale blue, so the highlight test can tell
        // that a field returns to its own colour and not to a shared one when it loses focus.
        FieldHighlight::installStyle(first, FieldHighlight::IdleWhite);
        FieldHighlight::installStyle(second, FieldHighlight::IdlePaleBlue);
        // Pairs are source and target: Enter in first moves focus to second, and Enter in second
        // moves it back to first. The chain is parented to the window and is destroyed with it.
        new EnterChain({{first, second}, {second, first}}, &window);
        // Only the button gets a hint text. The window, the panel and the frame are registered as
        // backgrounds, which the status test shows clear the line, while fields, the caption and
        // the status label itself leave it as it is.
        auto *hints = new StatusHints(status, &window);
        hints->addHint(button, QStringLiteral("Salva la scheda corrente in archivio."));
        for (QWidget *surface : {&window, panel, frame})
            hints->addBackground(surface);
    }
};

// Renders the field off screen and samples a pixel 4 pixels in from the right edge at half height,
// where an empty field shows only its background fill.
QColor backgroundOf(QLineEdit *field)
{
    return field->grab().toImage().pixelColor(field->width() - 4, field->height() / 2);
}

// Moves the real cursor, then also delivers a MouseMove event with sendEvent, which reaches the
// widget and any event filter on it synchronously, before the next comparison runs.
void moveOver(QWidget *widget, QPoint at = {5, 5})
{
    QTest::mouseMove(widget, at);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Receiver whose event() throws an IoError for QEvent::User, so an exception leaves a handler
// while Qt is delivering an event. The failure test expects the Application to show its message as
// an Error.
class Throwing : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw IoError(QStringLiteral("Impossibile scrivere il file Menu.pro."));
        return QObject::event(event);
    }
};

} // namespace

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void highlight_oneYellowFieldAtATime();
    void enterChain_movesFocusAndKeepsTheKey();
    void statusHints();
    void messageConvention_data();
    void messageConvention();
    void questionsTestOnlyForNo();
    void escapedFailureIsShownAndTheProgramGoesOn();
    void qtSpeaksItalian_data();
    void qtSpeaksItalian();
    void shellTargets_data();
    void shellTargets();
};

// Focus changes are only delivered to an active window, so the test waits for activation before
// giving focus to the first field.
void TestCommon::highlight_oneYellowFieldAtATime()
{
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.first->setFocus();
    QCOMPARE(backgroundOf(w.first), FieldHighlight::FocusYellow);
    QCOMPARE(backgroundOf(w.second), FieldHighlight::IdlePaleBlue);
    // Tab follows the default tab order, which is creation order, so focus moves from first to
    // second. The backgrounds then swap: first shows its idle white and second shows yellow.
    QTest::keyClick(w.first, Qt::Key_Tab);
    QVERIFY(w.second->hasFocus());
    QCOMPARE(backgroundOf(w.first), FieldHighlight::IdleWhite);
    QCOMPARE(backgroundOf(w.second), FieldHighlight::FocusYellow);
}

void TestCommon::enterChain_movesFocusAndKeepsTheKey()
{
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy firstGotEnter(w.first, &QLineEdit::returnPressed);
    w.first->setFocus();
    // Return in first moves focus to second, but the spy shows that returnPressed still fired
    // once, so the chain does not swallow the key.
    QTest::keyClick(w.first, Qt::Key_Return);
    QVERIFY(w.second->hasFocus());
    QCOMPARE(firstGotEnter.count(), 1); // the field still had its Enter
    // The keypad Enter key counts like Return: from second, focus wraps back to first.
    QTest::keyClick(w.second, Qt::Key_Enter);
    QVERIFY(w.first->hasFocus());
    QTest::keyClick(w.first, Qt::Key_A); // any other key stays where it is
    QVERIFY(w.first->hasFocus());
}

void TestCommon::statusHints()
{
    Window w;
    w.window.show();
    // Only hovering is tested here and no focus is needed, so an exposed window is enough.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QString initial = w.status->text();
    moveOver(w.first);
    QCOMPARE(w.status->text(), initial); // fields leave the line alone
    moveOver(w.button);
    QCOMPARE(w.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    // After the hint appears, moving over the caption, a field and the status label must leave the
    // hint in place. Only a registered background clears it, as the frame does next.
    moveOver(w.caption);
    moveOver(w.first);
    moveOver(w.status);
    QCOMPARE(w.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(w.frame);
    QCOMPARE(w.status->text(), QString());
    moveOver(w.button);
    moveOver(w.panel, {380, 200}); // the bare panel
    QCOMPARE(w.status->text(), QString());
}

// One row per Dialogs::Kind: the icon, window title, set of buttons and default button that the
// real message box must show. In every row the default is the first button of the pair, Ok or Yes.
void TestCommon::messageConvention_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<int>("defaultButton");
    using K = Dialogs::Kind;
    using B = Dialogs::Buttons;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    QTest::newRow("outcome") << int(K::Information) << int(B::OkCancel)
                             << int(QMessageBox::Information) << QStringLiteral("Information")
                             << okCancel << int(QMessageBox::Ok);
    QTest::newRow("refused input")
        << int(K::Warning) << int(B::OkCancel) << int(QMessageBox::Warning)
        << QStringLiteral("Warning") << okCancel << int(QMessageBox::Ok);
    QTest::newRow("archive failure")
        << int(K::Error) << int(B::OkCancel) << int(QMessageBox::Critical)
        << QStringLiteral("Error") << okCancel << int(QMessageBox::Ok);
    QTest::newRow("question") << int(K::Confirmation) << int(B::YesNo) << int(QMessageBox::Question)
                              << QStringLiteral("Confirm")
                              << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    QTest::newRow("plain") << int(K::Plain) << int(B::Ok) << int(QMessageBox::NoIcon) << QString()
                           << int(QMessageBox::Ok) << int(QMessageBox::Ok);
}

void TestCommon::messageConvention()
{
    QFETCH(int, kind);
    QFETCH(int, buttons);
    const QString text =
        QStringLiteral("Attenzione: il sistema non permette di accedere "
                       "all'archivio.\n\r\n\rAccertarsi di possedere i privilegi.");
    // The driver's lambda receives the box while dialogs.message is blocked inside it. QFETCH
    // works there because the lambda runs during this test function. Clicking the default button
    // closes the box and decides the answer.
    ModalDriver<QMessageBox> driver([](QMessageBox *box) {
        QFETCH(int, icon);
        QFETCH(int, shownButtons);
        QFETCH(int, defaultButton);
        QCOMPARE(int(box->icon()), icon);
        QTEST(box->windowTitle(), "title");
        QCOMPARE(int(box->standardButtons()), shownButtons);
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
        box->defaultButton()->click();
    });
    QtDialogs dialogs;
    const Dialogs::Answer answer =
        dialogs.message(nullptr, text, Dialogs::Kind(kind), Dialogs::Buttons(buttons));
    QVERIFY(driver.ran());
    // The clicked default button gives Yes for a YesNo box and Ok for every other button set.
    QCOMPARE(answer, Dialogs::Buttons(buttons) == Dialogs::Buttons::YesNo ? Dialogs::Answer::Yes
                                                                          : Dialogs::Answer::Ok);
}

// Expectations are consumed in order. A No answer makes question() return false, but a Cancel
// answer returns true, so only No counts as a refusal. An empty unexpected() means no call went
// unscripted.
void TestCommon::questionsTestOnlyForNo()
{
    ScriptedDialogs dialogs;
    dialogs.expect(Dialogs::Kind::Confirmation, QStringLiteral("Procedere?"), Dialogs::Answer::No);
    dialogs.expect(Dialogs::Kind::Confirmation, QStringLiteral("Procedere?"),
                   Dialogs::Answer::Cancel);
    QVERIFY(!dialogs.question(nullptr, QStringLiteral("Procedere?")));
    QVERIFY(dialogs.question(nullptr, QStringLiteral("Procedere?")));
    QVERIFY(dialogs.unexpected().isEmpty());
}

void TestCommon::escapedFailureIsShownAndTheProgramGoesOn()
{
    ScriptedDialogs dialogs;
    // Routes the Application's messages to the scripted dialogs, which expect exactly one Error
    // carrying the thrown IoError's text.
    static_cast<Application *>(qApp)->setDialogs(&dialogs);
    dialogs.expect(Dialogs::Kind::Error, QStringLiteral("Impossibile scrivere il file Menu.pro."));
    Throwing receiver;
    QEvent event(QEvent::User);
    QApplication::sendEvent(&receiver, &event);
    // The pointer to the local dialogs is removed before any check, since a failing QVERIFY
    // returns at once and would otherwise leave the Application holding a pointer to a destroyed
    // object.
    static_cast<Application *>(qApp)->setDialogs(nullptr);
    QVERIFY2(dialogs.unexpected().isEmpty(), qPrintable(dialogs.unexpected()));
    QVERIFY(dialogs.allUsed());
}

void TestCommon::qtSpeaksItalian_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("italian");
    // Reads the button texts from a real QMessageBox, so whatever translation is loaded is the one
    // checked. The mnemonic ampersand is removed before comparing.
    const auto button = [](QMessageBox::StandardButton which) {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(which)->text().remove(u'&');
    };
    QTest::newRow("message box: Yes") << button(QMessageBox::Yes) << QStringLiteral("Sì");
    QTest::newRow("message box: Cancel")
        << button(QMessageBox::Cancel) << QStringLiteral("Annulla");
    // Queries Qt's own translation contexts directly with the English source texts, and compares
    // them with the Italian wording each dialog must show.
    QTest::newRow("file dialog") << QCoreApplication::translate("QFileDialog", "Look in:")
                                 << QStringLiteral("Cerca in:");
    QTest::newRow("overwrite prompt")
        << QCoreApplication::translate("QFileDialog",
                                       "%1 already exists.\nDo you want to replace it?")
        << QStringLiteral("%1 esiste già.\nVuoi sostituirlo?");
    QTest::newRow("print dialog") << QCoreApplication::translate("QPrintDialog", "Print")
                                  << QStringLiteral("Stampa");
}

void TestCommon::qtSpeaksItalian()
{
    // Whatever the system's language: the tests run in the C locale.
    QFETCH(QString, shown);
    QTEST(shown, "italian");
}

void TestCommon::shellTargets_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("url");
    // A command in double quotes loses its quotes, and a local path containing spaces becomes a
    // file URL.
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/home/chef/Le mie ricette/Guida.pdf\"")
        << QUrl::fromLocalFile(QStringLiteral("/home/chef/Le mie ricette/Guida.pdf"));
    QTest::newRow("web address") << QStringLiteral("https://www.zafferina.example/")
                                 << QUrl(QStringLiteral("https://www.zafferina.example/"));
    // The mailto command keeps its spaces and commas, so the expected URL is parsed in
    // TolerantMode, which accepts them.
    QTest::newRow("quoted mail link")
        << QStringLiteral("\"mailto:a@b.example?subject=Software Zafferina 3.0&body=Salve, ciao:\"")
        << QUrl(QStringLiteral(
                    "mailto:a@b.example?subject=Software Zafferina 3.0&body=Salve, ciao:"),
                QUrl::TolerantMode);
}

void TestCommon::shellTargets()
{
    QFETCH(QString, command);
    QTEST(Shell::urlFor(command), "url");
}

int main(int argc, char *argv[])
{
    // The Application must exist before qExec, because several tests cast qApp to it and rely on
    // the translations it loads.
    Application app(argc, argv);
    TestCommon test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_common.moc"
