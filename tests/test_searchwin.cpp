#include "core/archive/ArchiveFile.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/common/PhotoBox.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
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
#include <QListWidget>
#include <QPushButton>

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

// A double click on a line of the list, which closes its window; should it not, the window is
// closed here so that the test fails instead of waiting for ever.
void doubleClick(QListWidget *list, int row)
{
    QWidget *window = list->window();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (window->isVisible()) {
        window->close();
        QFAIL("the double click did not close the window");
    }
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

private:
    CardWindow *window() override { return m_window; }
    TfrmRicette *recipes() { return m_app->context().ricette(); }
    TfrmMenu *menus() { return m_app->context().menu(); }
    QString recipeArchive() { return m_app->file(QStringLiteral("Ricettario.pro")); }

    CardWindow *m_window = nullptr;
};

void TestSearchWindows::init()
{
    m_window = nullptr;
    m_app = std::make_unique<AppFixture>();
}

void TestSearchWindows::cleanup()
{
    closeProgram();
}

void TestSearchWindows::recipeSearchOpensTheChosenCard()
{
    writeRecipes(recipeArchive(), {{u"Pasta al forno", u"Cuocere in FORNO", u"No"},
                                   {u"Pasta fredda", u"In frigo", u"No"},
                                   {u"Agnello al forno", u"forno ventilato", u"No"},
                                   {u"pasta e patate", u"al forno", u"S\u00EC"}});
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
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
        QCOMPARE(search->lstRecords()->count(), 2);
        QCOMPARE(search->lstRecords()->item(1)->text(), lines[1]);
        doubleClick(search->lstRecords(), 1);
    });
    click(recipes(), "cmdTrova");
    QVERIFY(driver.ran());
    QCOMPARE(field(recipes(), "txtNome"), QStringLiteral("pasta e patate"));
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
    search.findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("   "));
    click(&search, "btnCerca");
    QCOMPARE(search.lines().size(), 2);
}

void TestSearchWindows::missingArchiveIsCreatedEmpty()
{
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    QVERIFY(QFile::exists(recipeArchive()));
    QCOMPARE(search.findChild<QLabel *>(QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
}

void TestSearchWindows::findInAnEmptyListIsRefused()
{
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    click(&search, "btnCerca");
    m_app->dialogs().expect(Kind::Plain, ResultListWindow::EmptyList);
    click(&search, "btnTrova");
}

void TestSearchWindows::identicalLinesOpenTheLaterCard()
{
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
        QCOMPARE(search->mode(), QStringLiteral("menu_03"));
        click(search, "btnCerca");
        doubleClick(search->lstRecords(), 0);
    });
    click(menus(), "impPietanza03");
    QVERIFY(driver.ran());
    QCOMPARE(field(menus(), "txtNome03"), QStringLiteral("Risotto giallo"));
    QCOMPARE(field(menus(), "txtDescrizione03"), QStringLiteral("Descrizione di   Risotto giallo"));
    QCOMPARE(field(menus(), "txtPrezzo03"), QStringLiteral("9,00"));
    QCOMPARE(field(menus(), "txtTitolo"), QStringLiteral("Cena"));
    QVERIFY(field(menus(), "txtNome02").isEmpty() && field(menus(), "txtNome04").isEmpty());
    QVERIFY(menus()->lblPosizione()->text().isEmpty()); // nothing was saved
}

void TestSearchWindows::failedSearchStaysOnTheCriteria()
{
    QVERIFY(QDir().mkpath(recipeArchive())); // a folder where the archive should be
    TfrmTrovaRicette search(m_app->context(), nullptr);
    search.show();
    m_app->dialogs().expect(Kind::Plain, CardWindow::AccessFailure);
    click(&search, "btnCerca");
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
    for (const DocItem &item : requests.first().document.pages.first().items)
        printed += item.text + u'\n';
    QVERIFY(printed.contains(u"Riepilogo ricette in archivio"));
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
    writeRecipes(recipeArchive(), {{u"Segnata", u"", u"S\u00EC"},
                                   {u"Non segnata", u"", u"No"},
                                   {u"Vuota", u"", u""},
                                   {u"Strana", u"", u"si"},
                                   {u"Altra segnata", u"", u"S\u00EC"}});
    recipes()->show();
    ModalDriver<TfrmRicetteSegnalate> driver([](TfrmRicetteSegnalate *summary) {
        QCOMPARE(summary->lines().size(), 2);
        QCOMPARE(summary->focusWidget()->objectName(), QStringLiteral("txtTrova"));
        QVERIFY(!summary->findChild<QLabel *>(QStringLiteral("lblTrovate")));
        doubleClick(summary->lstRecords(), 1);
    });
    click(recipes(), "cmdSegnalate");
    QVERIFY(driver.ran());
    QCOMPARE(field(recipes(), "txtNome"), QStringLiteral("Segnata"));
    QCOMPARE(recipes()->lblPosizione()->text(), QStringLiteral("1"));
    QCOMPARE(recipes()->imgFoto()->picture(), recipes()->defaultPicture()); // no photo file
}

void TestSearchWindows::flaggedMenusOpenTheCard()
{
    m_window = menus();
    menus()->show();
    // A missing archive: an empty list, created file, no message; Trova then refuses.
    ModalDriver<TfrmMenuSegnalati> driver([this](TfrmMenuSegnalati *summary) {
        QVERIFY(summary->lines().isEmpty());
        m_app->dialogs().expect(Kind::Plain, ResultListWindow::EmptyList);
        click(summary, "btnTrova");
        click(summary, "btnChiudi");
    });
    click(menus(), "cmdSegnalati");
    QVERIFY(driver.ran());
    QVERIFY(QFile::exists(m_app->file(QStringLiteral("Menu.pro"))));
}

QTEST_MAIN(TestSearchWindows)
#include "test_searchwin.moc"
