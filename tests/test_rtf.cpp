/*
 * Exercises the recipe card's RTF export in two ways. The first is RecipeRtf's pure escaping and
 * document-building functions. The second is the whole path from the recipe window's cmdWord
 * button, through the TfrmCreaRTF dialog, to the written file. Each GUI test runs on a freshly
 * opened program that is closed afterwards. It queues the expected confirmation answers on the
 * fixture's dialogs before starting and lets runExport drive the modal dialog. Results are checked
 * on the bytes of Scheda_Ricetta.rtf in the program folder and on the commands handed to the
 * shell.
 */
#include "core/archive/TSchedaRicetta.h"
#include "core/export/RecipeRtf.h"
#include "gui/output/TfrmCreaRTF.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/CardTestBase.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/Unprivileged.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using R = TSchedaRicetta;
using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;

} // namespace

class TestRtf : public QObject, public CardTestBase
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeProgram(); }

    void escaping_data();
    void escaping();
    void emptyCardDocument();
    void exportsTheCardAsShown();
    void noWritesNothing();
    void otherModeDoesNothing();
    void lockedDocumentKeepsTheOldOne();

private:
    // CardTestBase acts on the window returned here, so press and edit reach the recipe window.
    CardWindow *window() override { return m_app->context().ricette(); }
    QString document() const { return m_app->file(QStringLiteral("Scheda_Ricetta.rtf")); }
    // The mode is written into the dialog's lblMemory label; the default "ricette" is the mode
    // that exports the recipe card.
    void runExport(const QString &mode = QStringLiteral("ricette"));
};

void TestRtf::escaping_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("braces and backslash")
        << QStringLiteral("a{b}c\\d") << QByteArray("a\\{b\\}c\\\\d");
    // A "\r\n" pair and a lone "\n" each become a single "\par " break, so a Windows line end does
    // not give two breaks.
    QTest::newRow("line breaks") << QStringLiteral("uno\r\ndue\nTre")
                                 << QByteArray("uno\\par due\\par Tre");
    // With code page 1252 declared in the document header, è is written as the single byte E8 and
    // € as the byte 80, with no escape.
    QTest::newRow("accents and euro") << QStringLiteral("Caffè €") << QByteArray("Caff\xE8 \x80");
    // α lies outside code page 1252, so it is written as its decimal code point 945 followed by
    // "?" as the fallback character.
    QTest::newRow("greek") << QStringLiteral("α") << QByteArray("\\u945?");
    // The expected bytes are left empty here; escaping() builds them from the string's UTF-16
    // units.
    QTest::newRow("beyond 16 bits") << QStringLiteral("🍝") << QByteArray();
    QTest::newRow("question mark stays") << QStringLiteral("?") << QByteArray("?");
}

void TestRtf::escaping()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, rtf);
    if (value == QStringLiteral("🍝")) {
        // A surrogate pair: one escape per 16-bit unit, each signed.
        const QByteArray expected = "\\u" + QByteArray::number(int(qint16(value[0].unicode()))) +
                                    "?\\u" + QByteArray::number(int(qint16(value[1].unicode()))) +
                                    '?';
        QCOMPARE(RecipeRtf::escape(value), expected);
        return;
    }
    QCOMPARE(RecipeRtf::escape(value), rtf);
}

void TestRtf::emptyCardDocument()
{
    // Every field yields an empty string, so only the fixed frame, the title and the labels
    // remain.
    const QByteArray rtf = RecipeRtf::document([](int) { return QString(); });
    QVERIFY(rtf.startsWith(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 "
        "Verdana;}{\\f1\\fnil Verdana;}}{\\colortbl ;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs24 SCHEDA RICETTA DI CUCINA\\f1\\fs16"
        "\\par \\fs24 ________________________________________________\\par"
        "\\par \\pard\\f0\\fs20 Nome ricetta:\\b0\\f1  \\f0 \\par"
        "\\par \\b Portata:\\b0\\f1  \\f0 \\par"
        "\\par \\b Nazionalit\xE0:\\b0\\f1  \\f0 \\par"));
    QVERIFY(rtf.endsWith("\\par \\b Servizio in tavola:\\b0\\f1  \\f0 \\par"
                         "\\par \\b Note:\\b0\\f1  \\f0 \\b\\par\\par }"));
    QVERIFY(!rtf.contains('\n') && !rtf.contains('\r')); // one line of text
    // Each of the 14 labels is followed by the same empty value slot, so counting the slot counts
    // the fields.
    QCOMPARE(rtf.count("\\b0\\f1  \\f0 "), 14);
}

void TestRtf::runExport(const QString &mode)
{
    // The driver runs this callback once the export dialog is shown modally. Closing the dialog
    // when it is still visible keeps a failing test from waiting on it for ever.
    ModalDriver<TfrmCreaRTF> driver([mode](TfrmCreaRTF *window) {
        window->lblMemory()->setText(mode);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
        if (window->isVisible())
            window->close();
    });
    press("cmdWord");
    // Fails the test if the export dialog never opened.
    QVERIFY(driver.ran());
}

void TestRtf::exportsTheCardAsShown()
{
    // The export drops the blanks at both ends and escapes the braces.
    edit(QStringLiteral("txtNome"))->setText(QStringLiteral("  Torta {della nonna} "));
    child<QPlainTextEdit>(window(), QStringLiteral("txtIngredienti"))
        ->setPlainText(QStringLiteral("farina\nuova\nzucchero\nburro\nlimone"));
    // The answers are queued in the order the dialog asks: first the confirmation to write, then
    // whether to open the created file.
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Created, Answer::Yes);
    runExport();
    const QByteArray rtf = fileBytes(document());
    QVERIFY(rtf.contains("Nome ricetta:\\b0\\f1  \\f0 Torta \\{della nonna\\}\\par"));
    QVERIFY(
        rtf.contains("Ingredienti:\\b0\\f1  \\f0 farina\\par uova\\par zucchero\\par burro\\par "
                     "limone\\par"));
    // Answering Yes to Created hands the shell exactly one command: the document's native path in
    // double quotes.
    QCOMPARE(m_app->shell().commands(),
             QStringList{u'"' + QDir::toNativeSeparators(document()) + u'"'});
    // A second export gives the same document.
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::Yes);
    // Answering No here must leave the shell's command count at one, while the file is rewritten
    // with identical bytes.
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Created, Answer::No);
    runExport();
    QCOMPARE(fileBytes(document()), rtf);
    QCOMPARE(m_app->shell().commands().size(), 1);
}

void TestRtf::noWritesNothing()
{
    writeFile(document(), "vecchio");
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::No);
    runExport();
    QCOMPARE(fileBytes(document()), QByteArray("vecchio"));
    // After declining, no dialog is left as a child of the recipe window.
    QVERIFY(window()->findChildren<QDialog *>().isEmpty()); // the window closed
}

void TestRtf::otherModeDoesNothing()
{
    // With any mode other than "ricette" nothing is written, not even an empty file.
    runExport(QStringLiteral("menu"));
    QVERIFY(!QFile::exists(document()));
}

void TestRtf::lockedDocumentKeepsTheOldOne()
{
    writeFile(document(), "vecchio");
    // The program folder loses its write permission, so the old document cannot be replaced; the
    // parent folder is left writable for its owner only.
    QFile::setPermissions(m_app->folder(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(QFileInfo(m_app->folder()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther);
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::Yes);
    // A failed write is reported with the plain Failure message instead of the Created
    // confirmation.
    m_app->dialogs().expect(Kind::Plain, TfrmCreaRTF::Failure);
    {
        // Only the export runs inside the Unprivileged scope; the permissions are changed before
        // it and restored after it.
        Unprivileged asUser;
        runExport();
    }
    // Owner write access is given back to the folder before the file is read back.
    QFile::setPermissions(m_app->folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(fileBytes(document()), QByteArray("vecchio"));
}

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
