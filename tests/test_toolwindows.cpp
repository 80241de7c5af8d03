// The tool's search, summary and export commands against the windows that do the same, on
// archives of awkward cards: both must give the same lines and write the same bytes.
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/output/ExportWindow.h"
#include "gui/output/TfrmCreaRTF.h"
#include "gui/output/TfrmExpMenu.h"
#include "gui/output/TfrmExpRicette.h"
#include "gui/recipes/TfrmRicette.h"
#include "gui/search/TfrmMenuSegnalati.h"
#include "gui/search/TfrmRicetteSegnalate.h"
#include "gui/search/TfrmTrovaMenu.h"
#include "gui/search/TfrmTrovaRicette.h"
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/ModalDriver.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <functional>

namespace {

using R = TSchedaRicetta;
using M = TSchedaMenu;
using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;
using Criteria = QList<QPair<QString, QString>>; // record field, text typed

// Cards as saves leave them, and as older or damaged copies may: letters that differ only in
// case, identical lines, braces and backslashes, characters outside Windows-1252, lone CR and
// LF in memos, fields filled to the brim, a name without its NUL, flags neither "Sì" nor "No".
void writeAwkwardRecipes(const QString &path)
{
    // Starts each card from a default TSchedaRicetta, sets only the listed fields and returns its
    // raw record bytes, so any field not named keeps whatever a new card holds.
    const auto recipe = [](std::initializer_list<std::pair<int, QString>> texts) {
        R card;
        for (const auto &[field, text] : texts)
            card.setText(field, text);
        return card.bytes();
    };
    const QString si = QStringLiteral("Sì");
    QByteArrayList cards{
        recipe({{R::Nome, QStringLiteral("risotto alla milanese")},
                {R::Portata, QStringLiteral("Primo")},
                {R::Ingredienti, QStringLiteral("riso\r\nzafferano\r\nburro")},
                {R::Prezzo, QStringLiteral("12 €")},
                {R::Segnalata, si}}),
        recipe({{R::Nome, QStringLiteral("Risotto alla milanese")},
                {R::Portata, QStringLiteral("primo piatto")},
                {R::Segnalata, si}}),
        recipe({{R::Nome, QStringLiteral("  Tiramisù {classico} \\ ")},
                {R::Note, QStringLiteral("a→b 🍕 <b>&amp;</b>")},
                {R::Nazionalita, QStringLiteral("Italiana")},
                {R::Segnalata, QStringLiteral("No")}}),
        recipe({{R::Nome, QString(120, u'Z')},
                {R::Preparazione, QStringLiteral("uno\rdue\ntre\r\n\r\nquattro")},
                {R::Descrizione, QString(250, u'd')},
                {R::Segnalata, si}}),
        recipe({{R::Nome, QStringLiteral("Pane")}, {R::Segnalata, QStringLiteral("X")}}),
    };
    // Appends a copy of the first card, so records 1 and 6 are identical. With the damaged card
    // that follows, the archive holds 7 records, which the "no criteria" search row and the RTF
    // rows 1 to 7 rely on.
    cards << cards[0]; // the same card twice
    QByteArray damaged = recipe({{R::Portata, QStringLiteral("Dolce")}, {R::Segnalata, si}});
    // Only bytes 0 to 120 are overwritten. The Portata and Segnalata values set just above stay,
    // so this card still counts as flagged.
    damaged.replace(0, 121, QByteArray(121, 'A')); // the name fills its array, no NUL
    cards << damaged;
    // Records are appended in list order, so record number n is cards[n - 1]. The RTF test depends
    // on this when it seeks to number - 1.
    ArchiveFile archive(path, R::Size);
    for (const QByteArray &card : cards)
        archive.append(card);
}

void writeAwkwardMenus(const QString &path)
{
    // Builds a menu card the same way the recipe lambda does: default card, listed fields set, raw
    // bytes returned.
    const auto menu = [](std::initializer_list<std::pair<int, QString>> texts) {
        M card;
        for (const auto &[field, text] : texts)
            card.setText(field, text);
        return card.bytes();
    };
    const QString si = QStringLiteral("Sì");
    // Three menus: the first and third are flagged "Sì", and the first two titles differ only in
    // letter case.
    ArchiveFile archive(path, M::Size);
    for (const QByteArray &card : {
             menu({{M::Titolo, QStringLiteral("Menu d'autunno")},
                   {M::Stagione, QStringLiteral("Autunno")},
                   {M::nome(1), QStringLiteral("Spaghetti & vongole")},
                   {M::descrizione(2), QStringLiteral("con <funghi> porcini")},
                   {M::Avvertenze, QStringLiteral("Prezzi in €")},
                   {M::Segnalato, si}}),
             menu({{M::Titolo, QStringLiteral("menu d'autunno")},
                   {M::Allergeni, QStringLiteral("glutine")},
                   {M::Segnalato, QStringLiteral("No")}}),
             menu({{M::Titolo, QString(120, u'T')},
                   {M::nome(3), QStringLiteral("Zuppa {di} \\pesce")},
                   {M::prezzo(10), QStringLiteral("15 €")},
                   {M::Segnalato, si}}),
         })
        archive.append(card);
}

// Result of one tool run: its exit code and its raw standard output. The exit code stays -1 until
// a run fills it.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
};

// Runs the built tool on the fixture's folder, putting "--folder <folder>" before the command's
// own arguments. It waits with no timeout and reads only standard output.
ToolRun runTool(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZAFFERINA_TOOL),
                  QStringList{QStringLiteral("--folder"), folder} + arguments);
    process.waitForFinished(-1);
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Finds the widget by object name anywhere under the window and clicks it 5 pixels in from its
// top-left corner.
void click(QWidget *window, const char *name)
{
    QTest::mouseClick(window->findChild<QWidget *>(QString::fromLatin1(name)), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
}

// The lines of a result list window, as its list shows them.
QStringList shownLines(QWidget *window)
{
    // Reads the display text of column 0 for every row, in model order.
    const auto *list = window->findChild<QAbstractItemView *>(QStringLiteral("lstRecords"));
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        lines << list->model()->index(row, 0).data().toString();
    return lines;
}

// Splits the UTF-8 output on LF only and drops one empty last element left by a final newline. For
// example, "a\nb\n" gives ["a", "b"], and empty output gives an empty list. CR characters are
// kept.
QStringList toolLines(const ToolRun &run)
{
    QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Registering Criteria lets addColumn and QFETCH carry the list of field and text pairs.
Q_DECLARE_METATYPE(Criteria)

class TestToolWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchGivesTheWindowsLines_data();
    void searchGivesTheWindowsLines();
    void flaggedGivesTheSummariesLines_data();
    void flaggedGivesTheSummariesLines();
    void exportXlsWritesTheWindowsFile_data();
    void exportXlsWritesTheWindowsFile();
    void exportRtfWritesTheWindowsDocument_data();
    void exportRtfWritesTheWindowsDocument();

private:
    // Created anew by init before each data row, so every row works on freshly written archives.
    std::unique_ptr<AppFixture> m_app;
};

void TestToolWindows::init()
{
    m_app = std::make_unique<AppFixture>();
    // Both archives are written before any window or tool run reads the folder.
    writeAwkwardRecipes(m_app->file(QStringLiteral("Ricettario.pro")));
    writeAwkwardMenus(m_app->file(QStringLiteral("Menu.pro")));
}

void TestToolWindows::cleanup()
{
    // The fixture checks its messages while it still exists, and only then is it destroyed.
    m_app->checkMessages();
    m_app.reset();
}

void TestToolWindows::searchGivesTheWindowsLines_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<int>("found");
    // Builds one criterion from UTF-16 literals so non-Latin-1 text survives.
    const auto c = [](const char16_t *field, const char16_t *text) {
        return QPair<QString, QString>(QString::fromUtf16(field), QString::fromUtf16(text));
    };
    QTest::newRow("recipes, no criteria") << false << Criteria{} << 7;
    // "RISOTTO" matches cards 1, 2 and 6 whatever their case, giving 3.
    QTest::newRow("recipes, name in any case") << false << Criteria{c(u"Nome", u"RISOTTO")} << 3;
    // The trailing blank in "primo " rules out "Primo" and keeps "primo piatto", so only card 2
    // matches.
    QTest::newRow("recipes, two criteria")
        << false << Criteria{c(u"Nome", u"risotto"), c(u"Portata", u"primo ")} << 1;
    // " alla " with its blanks matches cards 1, 2 and 6.
    QTest::newRow("recipes, blanks kept") << false << Criteria{c(u"Nome", u" alla ")} << 3;
    QTest::newRow("recipes, braces") << false << Criteria{c(u"Nome", u"{classico}")} << 1;
    QTest::newRow("recipes, nothing") << false << Criteria{c(u"Note", u"assente")} << 0;
    QTest::newRow("menus, no criteria") << true << Criteria{} << 3;
    // "AUTUNNO" matches both autumn titles, whatever their case.
    QTest::newRow("menus, title") << true << Criteria{c(u"Titolo", u"AUTUNNO")} << 2;
    // Both criteria must hold: "&" in dish 1's name and "<funghi>" in dish 2's description match
    // only the first menu.
    QTest::newRow("menus, dish rows")
        << true << Criteria{c(u"Nome01", u"&"), c(u"Descrizione02", u"<funghi>")} << 1;
    QTest::newRow("menus, dish three") << true << Criteria{c(u"Nome03", u"{di}")} << 1;
}

void TestToolWindows::searchGivesTheWindowsLines()
{
    QFETCH(bool, menus);
    QFETCH(Criteria, criteria);
    QFETCH(int, found);
    std::unique_ptr<QWidget> search;
    if (menus)
        search = std::make_unique<TfrmTrovaMenu>(m_app->context(), nullptr);
    else
        search = std::make_unique<TfrmTrovaRicette>(m_app->context(), nullptr);
    search->show();
    // The tool gets "search", the kind, then "--Field text" for each criterion. The same text goes
    // into the window's line edit named "txt" plus the field.
    QStringList arguments{QStringLiteral("search"),
                          menus ? QStringLiteral("menus") : QStringLiteral("recipes")};
    for (const auto &[field, text] : criteria) {
        search->findChild<QLineEdit *>(QStringLiteral("txt") + field)->setText(text);
        arguments << QStringLiteral("--") + field << text;
    }
    click(search.get(), "btnCerca");
    // The window's lines are the list rows followed by the count label, which the tool prints as
    // its last line.
    const QStringList window = shownLines(search.get())
                               << search->findChild<QLabel *>(QStringLiteral("lblTrovate"))->text();

    const ToolRun run = runTool(m_app->folder(), arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(toolLines(run), window);
    // One extra line for the count label, so 3 matches give 4 lines.
    QCOMPARE(window.size(), found + 1);
}

void TestToolWindows::flaggedGivesTheSummariesLines_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<int>("found");
    // Cards 1, 2, 4, 6 and 7 are flagged "Sì". Card 3's "No" and card 5's "X" leave them out.
    QTest::newRow("recipes") << false << 5;
    QTest::newRow("menus") << true << 2;
}

void TestToolWindows::flaggedGivesTheSummariesLines()
{
    QFETCH(bool, menus);
    QFETCH(int, found);
    // Either summary window is held through the FlaggedList base, which provides listed().
    std::unique_ptr<FlaggedList> summary;
    if (menus)
        summary = std::make_unique<TfrmMenuSegnalati>(m_app->context(), nullptr);
    else
        summary = std::make_unique<TfrmRicetteSegnalate>(m_app->context(), nullptr);
    summary->show();
    QTRY_VERIFY(summary->listed()); // the summary fills after its first paint
    const QStringList window = shownLines(summary.get());

    // The tool needs only "flagged" and the kind. It prints the summary rows with no count line.
    const ToolRun run =
        runTool(m_app->folder(), {QStringLiteral("flagged"),
                                  menus ? QStringLiteral("menus") : QStringLiteral("recipes")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(toolLines(run), window);
    QCOMPARE(window.size(), found);
}

void TestToolWindows::exportXlsWritesTheWindowsFile_data()
{
    QTest::addColumn<bool>("menus");
    QTest::newRow("recipes") << false;
    QTest::newRow("menus") << true;
}

void TestToolWindows::exportXlsWritesTheWindowsFile()
{
    QFETCH(bool, menus);
    std::unique_ptr<ExportWindow> window;
    if (menus)
        window = std::make_unique<TfrmExpMenu>(m_app->context(), nullptr);
    else
        window = std::make_unique<TfrmExpRicette>(m_app->context(), nullptr);
    window->show();
    QTRY_VERIFY(window->filled()); // the grid fills after its first paint
    // Both answers are queued before the click: Yes to exporting and No to opening the file
    // afterwards.
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::OpenQuestion, Answer::No);
    click(window.get(), "cmdEsporta");
    // The window writes under a name chosen by kind inside the fixture folder. The tool writes to
    // a separate file so that both exist for the byte comparison.
    const QString name = menus ? QStringLiteral("Menu.xls") : QStringLiteral("Ricettario.xls");
    const QByteArray written = fileBytes(m_app->file(name));
    QVERIFY(!written.isEmpty());

    const QString out = m_app->file(QStringLiteral("dal-comando.xls"));
    const ToolRun run = runTool(m_app->folder(),
                                {QStringLiteral("export-xls"),
                                 menus ? QStringLiteral("menus") : QStringLiteral("recipes"), out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(out), written);
}

void TestToolWindows::exportRtfWritesTheWindowsDocument_data()
{
    // Each of the 7 recipe records gets its own row.
    QTest::addColumn<int>("number");
    // Card 7's name lost its NUL: both export the damaged field whole.
    for (int number = 1; number <= 7; ++number)
        QTest::addRow("card %d", number) << number;
}

void TestToolWindows::exportRtfWritesTheWindowsDocument()
{
    QFETCH(int, number);
    // The recipe card window comes from the application context, not from a fresh instance.
    TfrmRicette *card = m_app->context().ricette();
    card->show();
    {
        // The archive object lives only within this block, so it is gone before the exports run.
        ArchiveFile archive(m_app->file(QStringLiteral("Ricettario.pro")), R::Size);
        // Records are counted from 0 here, so card 1 is record 0.
        archive.seek(number - 1);
        // The card window gets both the decoded record and its 1-based number.
        card->loadRecord(R(archive.read()), number);
    }
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Created, Answer::No);
    // Runs once the modal TfrmCreaRTF window appears. It sets the label to "ricette", clicks
    // print, and closes the window if it is still showing so the modal call returns.
    ModalDriver<TfrmCreaRTF> driver([](TfrmCreaRTF *window) {
        window->lblMemory()->setText(QStringLiteral("ricette"));
        click(window, "btnStampa");
        if (window->isVisible())
            window->close();
    });
    // The cmdWord button opens the TfrmCreaRTF window that the driver handles.
    click(card, "cmdWord");
    // Fails if the modal window never appeared, because then the driver's callback never ran.
    QVERIFY(driver.ran());
    const QByteArray written = fileBytes(m_app->file(QStringLiteral("Scheda_Ricetta.rtf")));
    QVERIFY(!written.isEmpty());
    card->hide();

    const QString out = m_app->file(QStringLiteral("dal-comando.rtf"));
    // The tool gets the same 1-based card number the window loaded.
    const ToolRun run =
        runTool(m_app->folder(), {QStringLiteral("export-rtf"), QString::number(number), out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(out), written);
}

QTEST_MAIN(TestToolWindows)
#include "test_toolwindows.moc"
