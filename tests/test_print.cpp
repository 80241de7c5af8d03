/*
 * Tests the printed recipe and menu cards at two levels. First, CardPrint templates are filled
 * with values, prepared into a ReportDocument, and inspected through the text, fill and picture
 * items each view produces, with positions in millimetres. Then the recipe and menu windows are
 * driven through ModalDriver, while the fixture's RecordingPrintService records previews and print
 * requests instead of printing. The last test checks that a stored menu record, the menu print
 * window and the external print tool all produce the same single page.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "gui/common/PhotoBox.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/output/MenuPrintWindow.h"
#include "gui/output/TfrmStampaRicette.h"
#include "gui/recipes/TfrmRicette.h"
#include "reports/engine/ReportDocument.h"
#include "reports/pages/CardPrint.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"
#include "testing/RecordingPrintService.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// A fixed print time, so the footer text the recipe page prints can be compared exactly.
const QDateTime Now(QDate(2026, 3, 7), QTime(9, 5, 3));

// The texts of a prepared page, by the view they come from.
QMap<QString, QString> texts(const DocPage &page)
{
    // A view whose text is split into several text items gives one concatenated string. Views with
    // no text item are absent from the map.
    QMap<QString, QString> found;
    for (const DocItem &item : page.items) {
        if (item.kind == DocItem::Text)
            found[item.view] += item.text;
    }
    return found;
}

// Returns the first item of that view and kind, or null when the page has none.
const DocItem *itemOf(const DocPage &page, const QString &view, DocItem::Kind kind)
{
    for (const DocItem &item : page.items) {
        if (item.view == view && item.kind == kind)
            return &item;
    }
    return nullptr;
}

int countPictures(const DocPage &page)
{
    int pictures = 0;
    for (const DocItem &item : page.items)
        pictures += item.kind == DocItem::Picture ? 1 : 0;
    return pictures;
}

// Counts page objects in the raw PDF. The [^s] excludes the /Pages tree node. Latin-1 maps each
// byte to one character, so binary streams do not disturb the search. An unreadable file gives -1.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Only rows 1 and 4 are filled, and they print as rows 02 and 05. Row 4 has a name but no price,
// so its price view should stay empty.
CardPrint::MenuValues twoDishes()
{
    CardPrint::MenuValues menu;
    menu.title = QStringLiteral("Pranzo della domenica");
    menu.names[1] = QStringLiteral("Lasagne [al forno]");
    menu.descriptions[1] = QStringLiteral("Ragù e besciamella");
    menu.prices[1] = QStringLiteral("0,00");
    menu.names[4] = QStringLiteral("Tiramisù");
    menu.allergens = QStringLiteral("Glutine, uova");
    return menu;
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void recipePage_data();
    void recipePage();
    void menuPageKeepsItsRows();
    void menuCoverCharge_data();
    void menuCoverCharge();
    void everyTemplateMakesOnePdfPage_data();
    void everyTemplateMakesOnePdfPage();
    void recipeWindowPrintsTheCardAsShown();
    void recipeWindowClosesAlsoOnCancel();
    void menuWindowsPreviewAndPrint();
    void toolPrintsTheSameMenuPage();

private:
    // Created inside each window test and reset at its end. The template tests work without a
    // fixture.
    std::unique_ptr<AppFixture> m_app;
};

void TestPrint::recipePage_data()
{
    QTest::addColumn<bool>("withPhoto");
    // The offsets are from the top margin: row 1 starts at 10 + 104 = 114 mm with the photo and at
    // 34 mm without it. The comparison is done in tenths of a millimetre to absorb rounding.
    QTest::addColumn<double>("firstRowMm"); // inside the 10 mm margin
    QTest::addColumn<double>("footerMm");
    QTest::newRow("with photo") << true << 104.0 << 216.0;
    QTest::newRow("without photo") << false << 24.0 << 147.0;
}

void TestPrint::recipePage()
{
    QFETCH(bool, withPhoto);
    QFETCH(double, firstRowMm);
    QFETCH(double, footerMm);
    CardPrint::RecipeValues values;
    // The bracketed word must print literally, not be replaced by the prepared date.
    values.rows[0] = QStringLiteral("Risotto [DATE] alla milanese");
    // Three hundred characters in row 12 are far wider than its view and exercise the clipping
    // checked below.
    values.rows[11] = QString(300, u'n');
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::red);
    values.photo = photo;
    ReportTemplate page = CardPrint::recipeTemplate(withPhoto);
    // The orientation is forced to landscape before the fill, so the A4 portrait size below proves
    // the fill resets it.
    page.page(1).setOrientation(ReportPage::Orientation::Landscape); // the fill sets portrait
    CardPrint::fillRecipe(page, values, withPhoto, Now);
    const ReportDocument document = page.prepare(QDate(2026, 3, 7));
    QCOMPARE(document.pages.size(), 1);
    const DocPage &sheet = document.pages.first();
    QCOMPARE(sheet.sizeMm, QSizeF(210, 297));
    const QMap<QString, QString> text = texts(sheet);
    QCOMPARE(text.value(QStringLiteral("txtTitolo")), QStringLiteral("SCHEDA RICETTA DI CUCINA"));
    QCOMPARE(text.value(QStringLiteral("titCampo01")), QStringLiteral("Nome ricetta:"));
    QCOMPARE(text.value(QStringLiteral("titCampo08")), QStringLiteral("Descrizione in menu:"));
    QCOMPARE(text.value(QStringLiteral("txtCampo01")),
             QStringLiteral("Risotto [DATE] alla milanese"));
    QVERIFY(!text.contains(QStringLiteral("txtCampo02")) ||
            text.value(QStringLiteral("txtCampo02")).isEmpty());
    QCOMPARE(text.value(QStringLiteral("txtCalce")),
             QStringLiteral("Stampa eseguita in data 07/03/2026 alle ore 09:05:03"));
    const DocItem *first = itemOf(sheet, QStringLiteral("titCampo01"), DocItem::Fill);
    QVERIFY(first);
    QCOMPARE(qRound(first->rectMm.top() * 10), qRound((10 + firstRowMm) * 10));
    QCOMPARE(qRound(first->rectMm.left() * 10), 130);
    const DocItem *footer = itemOf(sheet, QStringLiteral("txtCalce"), DocItem::Fill);
    QCOMPARE(qRound(footer->rectMm.top() * 10), qRound((10 + footerMm) * 10));
    // A long value is cut at its view's edge: one line, clipped, rows below stay in place.
    const DocItem *notes = itemOf(sheet, QStringLiteral("txtCampo12"), DocItem::Text);
    // The long note is clipped to a 128 mm wide view ending at 198 mm, the 10 mm margin plus 188
    // mm, instead of wrapping onto extra lines.
    QCOMPARE(qRound(notes->clipMm.width()), 128);
    QCOMPARE(qRound(notes->clipMm.right()), 10 + 188);
    // The photo is set in both rows, but the template without a photo must leave it out.
    QCOMPARE(itemOf(sheet, QStringLiteral("imgFoto"), DocItem::Picture) != nullptr, withPhoto);
}

void TestPrint::menuPageKeepsItsRows()
{
    ReportTemplate page = CardPrint::menuTemplate();
    CardPrint::fillMenu(page, twoDishes());
    const ReportDocument document = page.prepare();
    QCOMPARE(document.pages.size(), 1);
    const DocPage &sheet = document.pages.first();
    const QMap<QString, QString> text = texts(sheet);
    QCOMPARE(text.value(QStringLiteral("txtTitolo")), QStringLiteral("Pranzo della domenica"));
    QCOMPARE(text.value(QStringLiteral("txtNome02")), QStringLiteral("Lasagne [al forno]"));
    QCOMPARE(text.value(QStringLiteral("txtPrezzo02")), QStringLiteral("€ 0,00 "));
    QCOMPARE(text.value(QStringLiteral("txtNome05")), QStringLiteral("Tiramisù"));
    for (const char *empty :
         {"txtNome01", "txtNome03", "txtNome04", "txtPrezzo05", "txtCoperto", "txtNote"})
        QVERIFY2(text.value(QString::fromLatin1(empty)).isEmpty(), empty);
    // Row 5 stays where row 5 belongs, whatever the rows above hold.
    const DocItem *row5 = itemOf(sheet, QStringLiteral("txtNome05"), DocItem::Text);
    // Row 5 is placed at 130 mm from the top even though rows 1, 3 and 4 are empty, so empty rows
    // never collapse.
    QCOMPARE(qRound(row5->clipMm.top()), 10 + 120);
    // The frame (16 pieces), nine swashes and two rules print whatever the card holds.
    QCOMPARE(countPictures(sheet), 16 + 9 + 2);
    // No placeholder of the stored page ever prints.
    for (const QString &value : text)
        QVERIFY2(!value.contains(u"pietanza") && !value.contains(u"TITOLO MENU"),
                 qPrintable(value));
}

void TestPrint::menuCoverCharge_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("printed");
    QTest::newRow("empty") << QString() << QString();
    // An empty value prints nothing. Any other value, amount or word, gets the same label and euro
    // prefix.
    QTest::newRow("amount") << QStringLiteral("2,50") << QStringLiteral("Coperto:  € 2,50");
    QTest::newRow("words") << QStringLiteral("incluso") << QStringLiteral("Coperto:  € incluso");
}

void TestPrint::menuCoverCharge()
{
    QFETCH(QString, typed);
    CardPrint::MenuValues menu = twoDishes();
    menu.coverCharge = typed;
    ReportTemplate page = CardPrint::menuTemplate();
    CardPrint::fillMenu(page, menu);
    // QTEST compares the prepared cover-charge text against the "printed" column of the current
    // row.
    QTEST(texts(page.prepare().pages.first()).value(QStringLiteral("txtCoperto")), "printed");
}

void TestPrint::everyTemplateMakesOnePdfPage_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("recipe with photo") << 0;
    QTest::newRow("recipe without photo") << 1;
    QTest::newRow("menu") << 2;
}

void TestPrint::everyTemplateMakesOnePdfPage()
{
    QFETCH(int, which);
    ReportTemplate page =
        which == 2 ? CardPrint::menuTemplate() : CardPrint::recipeTemplate(which == 0);
    if (which == 2) {
        CardPrint::MenuValues menu = twoDishes();
        // All ten menu rows and every recipe row are filled, so the fullest card still fits on one
        // PDF page.
        for (int row = 0; row < 10; ++row)
            menu.names[row] = QStringLiteral("Piatto %1").arg(row + 1);
        CardPrint::fillMenu(page, menu);
    } else {
        CardPrint::RecipeValues values;
        values.rows.fill(QStringLiteral("Valore"));
        CardPrint::fillRecipe(page, values, which == 0, Now);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    QVERIFY(writePdf(page.prepare(), pdf));
    QCOMPARE(pdfPages(pdf), 1);
}

void TestPrint::recipeWindowPrintsTheCardAsShown()
{
    m_app = std::make_unique<AppFixture>();
    TfrmRicette *card = m_app->context().ricette();
    card->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // The name is unsaved and has surrounding spaces. The printout must show the card as it
    // stands, trimmed.
    card->findChild<QLineEdit *>(QStringLiteral("txtNome"))
        ->setText(QStringLiteral("  Mai salvata "));
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::green);
    card->imgFoto()->setPicture(photo);
    // The driver is set up before the click that opens the modal print window. It checks that
    // optUno starts selected, switches to optDue and back, then prints.
    ModalDriver<TfrmStampaRicette> driver([](TfrmStampaRicette *window) {
        QVERIFY(window->findChild<QRadioButton *>(QStringLiteral("optUno"))->isChecked());
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("optDue")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("optUno")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(card->findChild<QWidget *>(QStringLiteral("cmdStampa")), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
    QVERIFY(driver.ran());
    const auto &requests = m_app->printService().printRequests();
    QCOMPARE(requests.size(), 1);
    const DocPage &sheet = requests.first().document.pages.first();
    QCOMPARE(texts(sheet).value(QStringLiteral("txtCampo01")), QStringLiteral("Mai salvata"));
    const DocItem *picture = itemOf(sheet, QStringLiteral("imgFoto"), DocItem::Picture);
    QVERIFY(picture);
    // The green pixel shows that the printed photo is the one set on the card, not a stored one.
    QCOMPARE(picture->image.pixelColor(10, 10), QColor(Qt::green));
    // No print window may remain as a child of the card once printing ends.
    QVERIFY(card->findChildren<QDialog *>().isEmpty());
    m_app->checkMessages();
    m_app.reset();
}

void TestPrint::recipeWindowClosesAlsoOnCancel()
{
    m_app = std::make_unique<AppFixture>();
    TfrmRicette *card = m_app->context().ricette();
    card->show();
    // The print service is told to answer the print request as cancelled.
    m_app->printService().answer(false);
    ModalDriver<TfrmStampaRicette> driver([](TfrmStampaRicette *window) {
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("optDue")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    TfrmStampaRicette(m_app->context(), card).exec();
    QVERIFY(driver.ran());
    const auto &requests = m_app->printService().printRequests();
    QCOMPARE(requests.size(), 1);
    // The request is still recorded, marked not confirmed. exec() returning shows the window
    // closed anyway.
    QVERIFY(!requests.first().confirmed);
    // The card has no photo set and optDue is chosen, so the page must carry no imgFoto picture.
    QVERIFY(!itemOf(requests.first().document.pages.first(), QStringLiteral("imgFoto"),
                    DocItem::Picture));
    m_app.reset();
}

void TestPrint::menuWindowsPreviewAndPrint()
{
    m_app = std::make_unique<AppFixture>();
    TfrmMenu *card = m_app->context().menu();
    card->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    card->findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("Cena"));
    card->findChild<QLineEdit *>(QStringLiteral("txtStagione"))->setText(QStringLiteral("Estate"));
    const auto press = [card](const char *name) {
        QTest::mouseClick(card->findChild<QWidget *>(QString::fromLatin1(name)), Qt::LeftButton,
                          Qt::NoModifier, {5, 5});
    };
    // The first preview window is dismissed with btnAnnulla, so no preview may be recorded.
    ModalDriver<TfrmAnteprimaMenu> cancel([](TfrmAnteprimaMenu *window) {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnAnnulla")),
                          Qt::LeftButton);
    });
    press("cmdAnteprima");
    QVERIFY(cancel.ran());
    QVERIFY(m_app->printService().previews().isEmpty());

    ModalDriver<TfrmAnteprimaMenu> preview([](TfrmAnteprimaMenu *window) {
        // In the preview window btnStampa carries the preview caption, and pressing it records one
        // preview.
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(),
                 QStringLiteral("Mostra anteprima"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    press("cmdAnteprima");
    QVERIFY(preview.ran());
    QCOMPARE(m_app->printService().previews().size(), 1);

    ModalDriver<TfrmStampaMenu> print([](TfrmStampaMenu *window) {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    press("cmdStampa");
    QVERIFY(print.ran());
    QCOMPARE(m_app->printService().printRequests().size(), 1);
    const ReportDocument &printed = m_app->printService().printRequests().first().document;
    // The printed document must equal the previewed one, since both come from the same card state.
    QCOMPARE(printed, m_app->printService().previews().first());
    const QMap<QString, QString> text = texts(printed.pages.first());
    QCOMPARE(text.value(QStringLiteral("txtTitolo")), QStringLiteral("Cena"));
    for (const QString &value : text)
        QVERIFY(!value.contains(u"Estate")); // the season never prints
    QVERIFY(card->findChildren<QDialog *>().isEmpty());
    m_app.reset();
}

void TestPrint::toolPrintsTheSameMenuPage()
{
    m_app = std::make_unique<AppFixture>();
    TSchedaMenu stored;
    stored.setText(TSchedaMenu::Titolo, QStringLiteral("Menu del giorno"));
    stored.setText(TSchedaMenu::nome(3), QStringLiteral("Minestrone"));
    stored.setText(TSchedaMenu::prezzo(3), QStringLiteral("7"));
    {
        // The block ends the archive's lifetime before the menu card reads the file.
        ArchiveFile archive(m_app->file(QStringLiteral("Menu.pro")), TSchedaMenu::Size);
        archive.append(stored.bytes());
    }
    TfrmMenu *card = m_app->context().menu();
    card->show();
    // cmdPrimo loads the first record, the one just written, into the card.
    QTest::mouseClick(card->findChild<QWidget *>(QStringLiteral("cmdPrimo")), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
    ModalDriver<TfrmStampaMenu> print([](TfrmStampaMenu *window) {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    TfrmStampaMenu(m_app->context(), card).exec();
    QVERIFY(print.ran());
    const ReportDocument fromWindow = m_app->printService().printRequests().first().document;

    // The record, filled the way the tool fills it, gives the same page.
    ReportTemplate page = CardPrint::menuTemplate();
    // The record is read field by field through CardPrint::menuValues, then filled and prepared.
    // The result must equal what the print window sent.
    CardPrint::fillMenu(page, CardPrint::menuValues([&](int f) { return stored.text(f); }));
    QCOMPARE(page.prepare(), fromWindow);

    const QString pdf = m_app->file(QStringLiteral("menu.pdf"));
    QProcess tool;
    tool.start(QStringLiteral(ZAFFERINA_TOOL),
               {QStringLiteral("--folder"), m_app->folder(), QStringLiteral("print-menu"),
                QStringLiteral("1"), pdf});
    // Each run of the tool may take up to sixty seconds. Card 1 exists, so the tool must exit with
    // 0 and write a one-page PDF.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(pdfPages(pdf), 1);
    tool.start(QStringLiteral(ZAFFERINA_TOOL),
               {QStringLiteral("--folder"), m_app->folder(), QStringLiteral("print-menu"),
                QStringLiteral("2"), pdf});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1); // there is no card 2
    m_app.reset();
}

QTEST_MAIN(TestPrint)
#include "test_print.moc"
