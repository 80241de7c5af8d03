/*
 * Drives the search and summary windows end to end. These are TfrmTrovaRicette and TfrmTrovaMenu
 * with their criteria panel, TfrmRicetteSegnalate and TfrmMenuSegnalati listing flagged cards, and
 * the ResultListView they show. Tests write archives with writeRecipes or ArchiveFile, then open a
 * search either directly or from the recipe or menu window's button inside a ModalDriver. A double
 * click on a line must then make the calling window load the matching card. Messages the windows
 * raise are queued on the fixture's dialogs before the click that triggers them, and m_window
 * tells CardTestBase which card window a test works on.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/common/PhotoBox.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
#include "gui/search/ResultListView.h"
#include "gui/search/TfrmMenuSegnalati.h"
#include "gui/search/TfrmRicetteSegnalate.h"
#include "gui/search/TfrmTrovaMenu.h"
#include "gui/search/TfrmTrovaRicette.h"
#include "support/CardTestBase.h"
#include "support/ModalDriver.h"
#include "testing/RecordingPrintService.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using R = TSchedaRicetta;
using M = TSchedaMenu;
using Kind = Dialogs::Kind;

struct Recipe
{
    const char16_t *name;
    const char16_t *notes;
    const char16_t *flag; // stored as it stands
};

// Appends each recipe in list order, so the first becomes card 1. The description repeats the raw
// name with its blanks, and every price is "9,00".
void writeRecipes(const QString &path, std::initializer_list<Recipe> recipes)
{
    ArchiveFile archive(path, R::Size);
    for (const Recipe &recipe : recipes) {
        R card;
        card.setText(R::Nome, QString::fromUtf16(recipe.name));
        card.setText(R::Note, QString::fromUtf16(recipe.notes));
        card.setText(R::Descrizione,
                     QStringLiteral("Descrizione di ") + QString::fromUtf16(recipe.name));
        card.setText(R::Prezzo, QStringLiteral("9,00"));
        card.setText(R::Segnalata, QString::fromUtf16(recipe.flag));
        archive.append(card.bytes());
    }
}

QString field(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

void click(QWidget *window, const char *name)
{
    QTest::mouseClick(window->findChild<QWidget *>(QString::fromLatin1(name)), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
}

QPoint rowCentre(ResultListView *list, int row)
{
    // The row's centre is in viewport coordinates, which is where the mouse events on the list are
    // sent.
    return list->visualRect(list->model()->index(row, 0)).center();
}

// A double click at a place of the list, which closes its window; should it not, the window is
// closed here so that the test fails instead of waiting for ever.
void doubleClickAt(ResultListView *list, QPoint at)
{
    QWidget *window = list->window();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (window->isVisible()) {
        window->close();
        QFAIL("the double click did not close the window");
    }
}

// A click on a line, then a double click on it.
void doubleClick(ResultListView *list, int row)
{
    // A single click selects the row before the double click, as a user would do.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, row));
    doubleClickAt(list, rowCentre(list, row));
}

} // namespace

class TestSearchWindows : public QObject, public CardTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recipeSearchOpensTheChosenCard();
    void emptyCriteriaListEverything();
    void missingArchiveIsCreatedEmpty();
    void findInAnEmptyListIsRefused();
    void identicalLinesOpenTheLaterCard();
    void importIntoOneDishRow();
    void failedSearchStaysOnTheCriteria();
    void printsTheListInItsOrder();
    void menuSearchLooksAtItsOwnDish();
    void flaggedRecipesListOnlySi();
    void flaggedMenusOpenTheCard();
    void doubleClickOnAnEmptyListCloses();
    void doubleClickBelowTheLinesHandsTheSelectedOneBack();
    void findStartsFromTheSelectedLine();
    void lineBreaksKeepOneRow();
    void longLinesScrollSideways();
    void summaryPaintsBeforeItFills();

private:
    CardWindow *window() override { return m_window; }
    TfrmRicette *recipes() { return m_app->context().ricette(); }
    TfrmMenu *menus() { return m_app->context().menu(); }
    QString recipeArchive() { return m_app->file(QStringLiteral("Ricettario.pro")); }

    CardWindow *m_window = nullptr;
};

void TestSearchWindows::init()
{
    // No window is opened here; each test shows the one it needs, and m_window stays null unless
    // the test sets it.
    m_window = nullptr;
    // Each test gets a fresh fixture, so archives and windows do not carry over between tests.
    m_app = std::make_unique<AppFixture>();
}

void TestSearchWindows::cleanup()
{
    closeProgram();
}

void TestSearchWindows::recipeSearchOpensTheChosenCard()
{
    // Only cards 1 and 4 hold "pasta" in the name and "forno" in the notes, in any case. Card 2
    // fails on its notes and card 3 on its name.
    writeRecipes(recipeArchive(), {{u"Pasta al forno", u"Cuocere in FORNO", u"No"},
                                   {u"Pasta fredda", u"In frigo", u"No"},
                                   {u"Agnello al forno", u"forno ventilato", u"No"},
                                   {u"pasta e patate", u"al forno", u"S\u00EC"}});
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // The photo is saved for card 4, the card later opened.
    QVERIFY(PhotoFile::save(m_app->folder(), 4, photo));
    recipes()->show();
    ModalDriver<TfrmTrovaRicette> driver([](TfrmTrovaRicette *search) {
        QCOMPARE(search->mode(), QStringLiteral("ricette"));
        QVERIFY(search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
        QCOMPARE(search->focusWidget()->objectName(), QStringLiteral("txtNome"));
        QTest::keyClicks(search->findChild<QLineEdit *>(QStringLiteral("txtNome")),
                         QStringLiteral("PASTA"));
        QTest::keyClicks(search->findChild<QLineEdit *>(QStringLiteral("txtNote")),
                         QStringLiteral("forno"));
        click(search, "btnCerca");
        QVERIFY(!search->findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
        QCOMPARE(search->findChild<QLabel *>(QStringLiteral("lblTrovate"))->text(),
                 QStringLiteral("Il presente riepilogo contiene 2 schede."));
        const QStringList lines = search->lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(u"Pasta al forno"));
        QVERIFY(lines[1].startsWith(u"pasta e patate")); // a to z sort as capitals
        QCOMPARE(search->lstRecords()->model()->rowCount(), 2);
        QCOMPARE(search->lstRecords()->model()->index(1, 0).data().toString(), lines[1]);
        // Row 1 is "pasta e patate", which is card 4.
        doubleClick(search->lstRecords(), 1);
    });
    click(recipes(), "cmdTrova");
    QVERIFY(driver.ran());
    QCOMPARE(field(recipes(), "txtNome"), QStringLiteral("pasta e patate"));
    // The position, the checked flag box ("Sì") and the blue photo all have to come from card 4.
    QCOMPARE(recipes()->lblPosizione()->text(), QStringLiteral("4"));
    QVERIFY(recipes()->flagBox()->isChecked());
    QCOMPARE(recipes()->imgFoto()->picture().pixelColor(5, 5).blue() > 200, true);
    QVERIFY(recipes()->findChildren<QDialog *>().isEmpty());
}

void TestSearchWindows::emptyCriteriaListEverything()
{
    writeRecipes(recipeArchive(), {{u"Uno", u"", u"No"}, {u"Due", u"", u"No"}});
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    // A name of blanks only counts as no criterion, so both cards are listed.
    search.findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("   "));
    click(&search, "btnCerca");
    QCOMPARE(search.lines().size(), 2);
}

void TestSearchWindows::missingArchiveIsCreatedEmpty()
{
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    // Searching with no archive creates it empty instead of reporting an error.
    QVERIFY(QFile::exists(recipeArchive()));
    QCOMPARE(search.findChild<QLabel *>(QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
}

void TestSearchWindows::findInAnEmptyListIsRefused()
{
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    // The EmptyList message is queued before the click that raises it.
    m_app->dialogs().expect(Kind::Plain, ResultListWindow::EmptyList);
    click(&search, "btnTrova");
}

void TestSearchWindows::identicalLinesOpenTheLaterCard()
{
    // The two cards differ only in their notes, which are not in the line, so their lines are
    // equal and the later card is the one opened.
    writeRecipes(recipeArchive(), {{u"Gnocchi", u"primo", u"No"}, {u"Gnocchi", u"secondo", u"No"}});
    recipes()->show();
    ModalDriver<TfrmTrovaRicette> driver([](TfrmTrovaRicette *search) {
        click(search, "btnCerca");
        doubleClick(search->lstRecords(), 0);
    });
    click(recipes(), "cmdTrova");
    QVERIFY(driver.ran());
    QCOMPARE(recipes()->lblPosizione()->text(), QStringLiteral("2"));
    QCOMPARE(field(recipes(), "txtNote"), QStringLiteral("secondo"));
}

void TestSearchWindows::importIntoOneDishRow()
{
    writeRecipes(recipeArchive(), {{u"  Risotto giallo ", u"", u"No"}});
    m_window = menus();
    menus()->show();
    menus()->findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Cena"));
    ModalDriver<TfrmTrovaRicette> driver([](TfrmTrovaRicette *search) {
        // Dish row 03's import button opens the search in mode "menu_03", which fills only that
        // row of the menu.
        QCOMPARE(search->mode(), QStringLiteral("menu_03"));
        click(search, "btnCerca");
        doubleClick(search->lstRecords(), 0);
    });
    click(menus(), "impPietanza03");
    QVERIFY(driver.ran());
    // The name is trimmed on import, while the description keeps the raw name's blanks.
    QCOMPARE(field(menus(), "txtNome03"), QStringLiteral("Risotto giallo"));
    QCOMPARE(field(menus(), "txtDescrizione03"), QStringLiteral("Descrizione di   Risotto giallo"));
    QCOMPARE(field(menus(), "txtPrezzo03"), QStringLiteral("9,00"));
    QCOMPARE(field(menus(), "txtTitolo"), QStringLiteral("Cena"));
    QVERIFY(field(menus(), "txtNome02").isEmpty() && field(menus(), "txtNome04").isEmpty());
    // Importing fills the form but saves no card, so there is no position.
    QVERIFY(menus()->lblPosizione()->text().isEmpty()); // nothing was saved
}

void TestSearchWindows::failedSearchStaysOnTheCriteria()
{
    // A folder sitting at the archive's path makes the search fail to open it.
    QVERIFY(QDir().mkpath(recipeArchive())); // a folder where the archive should be
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    m_app->dialogs().expect(Kind::Plain, CardWindow::AccessFailure);
    click(&search, "btnCerca");
    // After the failure the criteria panel stays shown.
    QVERIFY(search.findChild<QWidget *>(QStringLiteral("panAvvio"))->isVisible());
}

void TestSearchWindows::printsTheListInItsOrder()
{
    writeRecipes(recipeArchive(), {{u"Zuppa", u"", u"No"}, {u"arancini", u"", u"No"}});
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    click(&search, "btnStampa");
    const auto &requests = m_app->printService().printRequests();
    QCOMPARE(requests.size(), 1);
    QString printed;
    // The first page's item texts are joined, one per line, so their order can be checked.
    for (const DocItem &item : requests.first().document.pages.first().items)
        printed += item.text + u'\n';
    QVERIFY(printed.contains(u"Riepilogo ricette in archivio"));
    // "arancini" ranks as "ARANCINI", ahead of "Zuppa", although it was written second.
    QVERIFY(printed.indexOf(u"arancini") < printed.indexOf(u"Zuppa"));
    QVERIFY(search.isVisible()); // the list window stays open
}

void TestSearchWindows::menuSearchLooksAtItsOwnDish()
{
    {
        ArchiveFile archive(m_app->file(QStringLiteral("Menu.pro")), M::Size);
        M first;
        first.setText(M::Titolo, QStringLiteral("Pranzo"));
        first.setText(M::nome(2), QStringLiteral("Lasagne"));
        archive.append(first.bytes());
        M second;
        second.setText(M::Titolo, QStringLiteral("Cena"));
        second.setText(M::nome(1), QStringLiteral("Lasagne"));
        second.setText(M::nome(9), QStringLiteral("Tiramisù"));
        archive.append(second.bytes());
    }
    m_window = menus();
    menus()->show();
    ModalDriver<TfrmTrovaMenu> driver([](TfrmTrovaMenu *search) {
        QCOMPARE(search->mode(), QStringLiteral("menu"));
        // The criterion is on dish 1's name, so "Pranzo", which has lasagne only in dish 2, is not
        // listed.
        search->findChild<QLineEdit *>(QStringLiteral("txtNome01"))
            ->setText(QStringLiteral("lasagne"));
        click(search, "btnCerca");
        QCOMPARE(search->lines().size(), 1);
        QVERIFY(search->lines().first().startsWith(u"Cena"));
        doubleClick(search->lstRecords(), 0);
    });
    click(menus(), "cmdTrova");
    QVERIFY(driver.ran());
    QCOMPARE(menus()->lblPosizione()->text(), QStringLiteral("2"));
    QCOMPARE(field(menus(), "txtNome09"), QStringLiteral("Tiramisù")); // all 36 boxes load
}

void TestSearchWindows::flaggedRecipesListOnlySi()
{
    // Only the exact "Sì" counts as flagged; "No", the empty flag and lower-case "si" are left
    // out.
    writeRecipes(recipeArchive(), {{u"Segnata", u"", u"S\u00EC"},
                                   {u"Non segnata", u"", u"No"},
                                   {u"Vuota", u"", u""},
                                   {u"Strana", u"", u"si"},
                                   {u"Altra segnata", u"", u"S\u00EC"}});
    recipes()->show();
    ModalDriver<TfrmRicetteSegnalate> driver([](TfrmRicetteSegnalate *summary) {
        // The summary fills after it is shown, so the test waits until listed() turns true.
        QTRY_VERIFY(summary->listed());
        QCOMPARE(summary->lines().size(), 2);
        QCOMPARE(summary->focusWidget()->objectName(), QStringLiteral("txtTrova"));
        QVERIFY(!summary->findChild<QLabel *>(QStringLiteral("lblTrovate")));
        // Once sorted, "Altra segnata" is row 0 and "Segnata", card 1, is row 1.
        doubleClick(summary->lstRecords(), 1);
    });
    click(recipes(), "cmdSegnalate");
    QVERIFY(driver.ran());
    QCOMPARE(field(recipes(), "txtNome"), QStringLiteral("Segnata"));
    QCOMPARE(recipes()->lblPosizione()->text(), QStringLiteral("1"));
    // Card 1 has no photo file, so the default picture is shown.
    QCOMPARE(recipes()->imgFoto()->picture(), recipes()->defaultPicture()); // no photo file
}

void TestSearchWindows::flaggedMenusOpenTheCard()
{
    m_window = menus();
    menus()->show();
    // A missing archive: an empty list, created file, no message; Trova then refuses.
    ModalDriver<TfrmMenuSegnalati> driver([this](TfrmMenuSegnalati *summary) {
        QTRY_VERIFY(summary->listed());
        QVERIFY(summary->lines().isEmpty());
        m_app->dialogs().expect(Kind::Plain, ResultListWindow::EmptyList);
        click(summary, "btnTrova");
        // btnChiudi closes the summary so that the modal call returns.
        click(summary, "btnChiudi");
    });
    click(menus(), "cmdSegnalati");
    QVERIFY(driver.ran());
    QVERIFY(QFile::exists(m_app->file(QStringLiteral("Menu.pro"))));
}

void TestSearchWindows::doubleClickOnAnEmptyListCloses()
{
    TfrmRicetteSegnalate summary(m_app->context(), nullptr);
    summary.show();
    QTRY_VERIFY(summary.listed());
    // A double click on an empty list closes the window and hands nothing back, so no card is
    // loaded.
    doubleClickAt(summary.lstRecords(), {20, 20});
    QVERIFY(recipes()->lblPosizione()->text().isEmpty());
}

void TestSearchWindows::doubleClickBelowTheLinesHandsTheSelectedOneBack()
{
    writeRecipes(recipeArchive(), {{u"Arancini", u"", u"S\u00EC"}, {u"Brodo", u"", u"S\u00EC"}});
    recipes()->show();
    ModalDriver<TfrmRicetteSegnalate> driver([](TfrmRicetteSegnalate *summary) {
        QTRY_VERIFY(summary->listed());
        ResultListView *list = summary->lstRecords();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 1));
        // The double click falls below both lines, and the line selected by the previous click,
        // "Brodo", is handed back.
        doubleClickAt(list, {40, list->viewport()->height() - 10});
    });
    click(recipes(), "cmdSegnalate");
    QVERIFY(driver.ran());
    QCOMPARE(field(recipes(), "txtNome"), QStringLiteral("Brodo"));
}

void TestSearchWindows::findStartsFromTheSelectedLine()
{
    writeRecipes(recipeArchive(),
                 {{u"Forno a", u"", u"No"}, {u"Forno b", u"", u"No"}, {u"Forno c", u"", u"No"}});
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    ResultListView *list = search.lstRecords();
    search.findChild<QLineEdit *>(QStringLiteral("txtTrova"))->setText(QStringLiteral("forno"));
    click(&search, "btnTrova");
    // Two presses of the same key end on the second line.
    click(&search, "btnTrova");
    QCOMPARE(list->selectedRow(), 1);
    // A ctrl+click takes the selection away and leaves the current row: Trova then starts from
    // the first line, as with no line selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(list, 1));
    QCOMPARE(list->selectedRow(), -1);
    click(&search, "btnTrova");
    QCOMPARE(list->selectedRow(), 1);
}

void TestSearchWindows::lineBreaksKeepOneRow()
{
    writeRecipes(recipeArchive(), {{u"Pane\r\ncotto", u"", u"No"}, {u"Pane crudo", u"", u"No"}});
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    ResultListView *list = search.lstRecords();
    const QModelIndex broken = list->model()->index(0, 0);
    QVERIFY(search.lines()[0].startsWith(u"Pane\r\ncotto")); // printed and handed back whole
    // In the view each character of "\r\n" shows as a blank, so the line keeps one row and its
    // columns line up with the other lines.
    QVERIFY(broken.data().toString().startsWith(u"Pane  cotto     "));
    QCOMPARE(broken.data().toString().indexOf(u"Portata:"), search.lines()[1].indexOf(u"Portata:"));
    // Both rows have the same height, which is under two lines of text.
    QCOMPARE(list->visualRect(broken).height(),
             list->visualRect(list->model()->index(1, 0)).height());
    QVERIFY(list->visualRect(broken).height() < 2 * list->fontMetrics().height());
}

void TestSearchWindows::longLinesScrollSideways()
{
    writeRecipes(recipeArchive(), {{u"Uno", u"", u"No"}});
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    ResultListView *list = search.lstRecords();
    // Items have the fixed width ItemWidth. Once the list is laid out, that width gives it a
    // horizontal scroll range.
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).width(), ResultListWindow::ItemWidth);
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
}

void TestSearchWindows::summaryPaintsBeforeItFills()
{
    writeRecipes(recipeArchive(), {{u"Segnata", u"", u"S\u00EC"}});
    TfrmRicetteSegnalate summary(m_app->context(), nullptr);
    QList<bool> listedAtPaint;
    // Records listed() at every paint event of the summary; returning false lets each paint go
    // through.
    struct PaintSpy : QObject
    {
        TfrmRicetteSegnalate *window;
        QList<bool> *seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                seen->append(window->listed());
            return false;
        }
    } spy;
    spy.window = &summary;
    spy.seen = &listedAtPaint;
    // The filter is installed before show, so the very first paint is recorded.
    summary.installEventFilter(&spy);
    summary.show();
    QTRY_VERIFY(summary.listed());
    QVERIFY(!listedAtPaint.isEmpty());
    QVERIFY(!listedAtPaint.first()); // the first paint comes before the list
    QCOMPARE(summary.lines().size(), 1);
}

QTEST_MAIN(TestSearchWindows)
#include "test_searchwin.moc"
