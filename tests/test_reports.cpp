/*
 * Exercises the report pipeline end to end under Qt Test. It covers list documents built by
 * prepareList and templates loaded from JSON fixtures, then laid out by prepare into pages of
 * placed items. Those documents are then written to PDF, painted into images, shown in the preview
 * window and sent through the print dialog and page selection. The helpers in the anonymous
 * namespace filter a prepared document by view name and item kind, so most assertions compare
 * positions and texts in millimetres. Windows that block in exec are answered by a ModalDriver
 * callback, and each such test checks ran() afterwards so a window that never opened still fails.
 * After every test, cleanup requires that no top-level widget is left behind.
 */
#include "gui/launcher/TfrmAvvio.h"
#include "platform/PrintService.h"
#include "platform/preview/TfrmPreview.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/pages/ListPrint.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"
#include "testing/RecordingPrintService.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <stdexcept>

// These registrations let QTest::addColumn and QFETCH carry these types as data-driven columns.
Q_DECLARE_METATYPE(PreviewOptions)
Q_DECLARE_METATYPE(PrintService::Choice)
Q_DECLARE_METATYPE(ReportPage::Orientation)

namespace {

// A fixed day is handed to every prepare call, so the printed date in footers and [DATE]
// expressions is reproducible.
const QDate Today(2026, 3, 7);
// Absolute slack for millimetre comparisons, where unit conversions leave floating-point residue.
constexpr double Tolerance = 1e-6;

// The list template's layout, in units: where its bands and views are.
constexpr double TitleBand = 30.23624;
// Offset of the body view from the page's left margin.
constexpr double BodyLeft = 11.33859;
// Width of the body view, which is also the width of the clip applied to its lines.
constexpr double BodyWidth = 1031.81169;
// Gap between the end of the body band and the top of the footer item.
constexpr double FooterTop = 7.55906;
// Page margin on every side; body lines must stay within it.
constexpr double MarginMm = 10;
// Height of the 297 x 210 landscape page that listLayout checks every list page against.
constexpr double LandscapeHeightMm = 210;

// The compile-time data directory macro is a string literal, so it is concatenated with the
// "/reports/" literal before the name is appended.
QString fixture(const QString &name)
{
    return QStringLiteral(ZAFFERINA_TEST_DATA "/reports/") + name;
}

// One item found in a prepared document, together with the zero-based index of the page it landed
// on.
struct Placed
{
    int page;
    DocItem item;
};

// Walks pages in order, and each page's items in stored order, keeping those whose view and kind
// both match. Because that order is preserved, callers can compare the result directly with the
// source lines. Text is the default kind, so fills, lines and pictures must be asked for
// explicitly.
QList<Placed> itemsOf(const ReportDocument &document, const QString &view,
                      DocItem::Kind kind = DocItem::Text)
{
    QList<Placed> found;
    for (int page = 0; page < document.pages.size(); ++page) {
        for (const DocItem &item : document.pages.at(page).items) {
            if (item.view == view && item.kind == kind)
                found.append({page, item});
        }
    }
    return found;
}

// Only Text items count here, so a view's background fill contributes no entry.
QStringList textsOf(const ReportDocument &document, const QString &view)
{
    QStringList texts;
    for (const Placed &placed : itemsOf(document, view))
        texts.append(placed.item.text);
    return texts;
}

// The number is right-aligned to width 3, so 7 gives "  7  Risotto…" and 42 gives " 42  Risotto…".
// This makes every line distinct, so order and duplicates can be checked.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int number = 1; number <= count; ++number)
        lines.append(QStringLiteral("%1  Risotto alla milanese con zafferano").arg(number, 3));
    return lines;
}

// The comparison is inclusive, so a difference exactly equal to within still passes.
bool near(double a, double b, double within = Tolerance)
{
    return std::abs(a - b) <= within;
}

// Page objects, not the page tree ("/Type /Pages").
int pdfPageCount(const QByteArray &pdf)
{
    // The negative lookahead drops "/Pages". The pattern is static, so it is compiled only once.
    static const QRegularExpression Page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int count = 0;
    // Latin-1 maps each byte to one character, so binary stream contents cannot break the decoding
    // before the scan.
    for (auto match = Page.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); match.next())
        ++count;
    return count;
}

// Returns null when no tool button has that object name, which previewButtons uses to test whether
// a button is absent.
QToolButton *button(QWidget *window, const char *name)
{
    return window->findChild<QToolButton *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs each private slot as a test function in declaration order. A slot with the same
// name plus _data supplies its rows, and the test body reads each row with QFETCH. cleanup runs
// after every test function.
class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void listLayout_data();
    void listLayout();
    void emptyListKeepsItsBand();
    void longLineIsCutNotWrapped();
    void sameListTwiceIsIdentical();
    void expressions_data();
    void expressions();
    void rowsRepeatAndMoveWhole();
    void wordWrapBreaksBetweenWords();
    void picturesFitTheirViews();
    void orientation_data();
    void orientation();
    void malformedTemplateThrows_data();
    void malformedTemplateThrows();
    void pdfPages_data();
    void pdfPages();
    void renderedPage_data();
    void renderedPage();
    void previewButtons_data();
    void previewButtons();
    void previewPrintsZoomsAndFillsTheScreen();
    void pagesToPrint_data();
    void pagesToPrint();
    void printDialog_data();
    void printDialog();
    void cancelledPrintLeavesCallerAlone();
};

void TestReports::cleanup()
{
    // Any window a test opens must be destroyed before the test returns. Otherwise this count
    // fails the following test, not the one that leaked.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestReports::listLayout_data()
{
    // Rows pair a line count with whether the list is expected to run past one page: 0 and 5 lines
    // stay on one page, while 60 and 150 lines spread.
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("spreads");
    QTest::newRow("nessuna riga") << 0 << false;
    QTest::newRow("poche righe") << 5 << false;
    QTest::newRow("due pagine") << 60 << true;
    QTest::newRow("molte righe") << 150 << true;
}

void TestReports::listLayout()
{
    QFETCH(int, lineCount);
    QFETCH(bool, spreads);
    const QStringList lines = numberedLines(lineCount);
    const ReportDocument document = prepareList(QStringLiteral("Elenco ricette"), lines, Today);

    // The document name is fixed by the list template and does not depend on the title argument.
    QCOMPARE(document.name, QStringLiteral("Riepilogo dati"));
    QCOMPARE(document.pages.size() > 1, spreads);
    for (const DocPage &page : document.pages)
        QCOMPARE(page.sizeMm, QSizeF(297, 210));

    // Every line once, in order, each within the printable area.
    QCOMPARE(textsOf(document, QStringLiteral("txtRiepilogo")), lines);
    // Checks every body line against the printable area: top at least 10 mm and bottom at most 210
    // − 10 = 200 mm.
    const QList<Placed> body = itemsOf(document, QStringLiteral("txtRiepilogo"));
    for (const Placed &line : body) {
        QVERIFY(line.item.rectMm.top() >= MarginMm - Tolerance);
        QVERIFY(line.item.rectMm.bottom() <= LandscapeHeightMm - MarginMm + Tolerance);
    }
    // A continued band starts again at the top margin.
    for (qsizetype i = 1; i < body.size(); ++i) {
        // When consecutive lines change page, the new page must be the very next one. Its first
        // line must sit at the top margin within one line height.
        if (body.at(i).page != body.at(i - 1).page) {
            QCOMPARE(body.at(i).page, body.at(i - 1).page + 1);
            QVERIFY(near(body.at(i).item.rectMm.top(), MarginMm, body.at(i).item.rectMm.height()));
        }
    }

    // The title appears once, on page 0 only, and is not repeated on continuation pages.
    const QList<Placed> title = itemsOf(document, QStringLiteral("txtTitolo"));
    QCOMPARE(title.size(), 1);
    QCOMPARE(title.first().page, 0);
    QCOMPARE(title.first().item.text, QStringLiteral("Elenco ricette"));

    // The footer's fill and its text both come from the txtPagina view. There must be exactly one
    // fill, and it goes on the last page.
    const QList<Placed> footer = itemsOf(document, QStringLiteral("txtPagina"), DocItem::Fill);
    QCOMPARE(textsOf(document, QStringLiteral("txtPagina")),
             QStringList{QStringLiteral("Stampa eseguita in data 07/03/2026")});
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer.first().page, int(document.pages.size()) - 1);
    // This check is made only when the last body line shares the footer's page; then the footer
    // must begin below that line.
    if (!body.isEmpty() && body.last().page == footer.first().page)
        QVERIFY(footer.first().item.rectMm.top() >= body.last().item.rectMm.bottom());
}

void TestReports::emptyListKeepsItsBand()
{
    // An empty list still yields one page with a title band, an empty body band and a footer.
    const ReportDocument document = prepareList(QStringLiteral("Vuoto"), {}, Today);
    QCOMPARE(document.pages.size(), 1);
    QVERIFY(textsOf(document, QStringLiteral("txtRiepilogo")).isEmpty());
    const QList<Placed> footer = itemsOf(document, QStringLiteral("txtPagina"), DocItem::Fill);
    // The body band keeps its design height even without lines. So the footer top is 10 mm plus
    // toMm(30.23624 + 10 + 7.55906), which is toMm(47.7953).
    QCOMPARE(footer.size(), 1);
    // Title band, then the empty body's 10 units, then the footer's own offset.
    QVERIFY(
        near(footer.first().item.rectMm.top(), MarginMm + Units::toMm(TitleBand + 10 + FooterTop)));
}

void TestReports::longLineIsCutNotWrapped()
{
    // "Lasagne al forno " is 17 characters, so 30 repeats give 510, far wider than the body view.
    const QString line = QStringLiteral("Lasagne al forno ").repeated(30);
    const ReportDocument document = prepareList(QStringLiteral("Riepilogo"), {line}, Today);
    const QList<Placed> body = itemsOf(document, QStringLiteral("txtRiepilogo"));
    // The line stays a single item that carries the whole text, so any shortening has to come from
    // the clip rectangle.
    QCOMPARE(body.size(), 1);
    QCOMPARE(body.first().item.text, line);
    // The body view in millimetres: margin plus toMm(11.33859) across, margin plus the title band
    // down, and toMm(1031.81169) wide.
    const QRectF view(MarginMm + Units::toMm(BodyLeft), MarginMm + Units::toMm(TitleBand),
                      Units::toMm(BodyWidth), Units::toMm(12.822));
    const QRectF clip = body.first().item.clipMm;
    QVERIFY(near(clip.left(), view.left()) && near(clip.top(), view.top()));
    QVERIFY(near(clip.width(), view.width()) && near(clip.height(), view.height()));
}

void TestReports::sameListTwiceIsIdentical()
{
    // Ninety lines span more than one page, so the comparison also covers page breaks. It uses
    // ReportDocument's own equality.
    const QStringList lines = numberedLines(90);
    QVERIFY(prepareList(QStringLiteral("Menu"), lines, Today) ==
            prepareList(QStringLiteral("Menu"), lines, Today));
}

void TestReports::expressions_data()
{
    // Each row sets the memo's expression flag, its source text and the text expected after
    // prepare.
    QTest::addColumn<bool>("expressions");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("data") << true << QStringLiteral("Stampa del [DATE]")
                          << QStringLiteral("Stampa del 07/03/2026");
    // Only the exact uppercase [DATE] is replaced. [date], [DATE+1] and [Nome] are left as they
    // are, and in [[DATE]] the inner token is replaced while the outer brackets stay.
    QTest::newRow("altre parentesi")
        << true << QStringLiteral("[Nome] [DATE] [date] [DATE+1] [[DATE]]")
        << QStringLiteral("[Nome] 07/03/2026 [date] [DATE+1] [07/03/2026]");
    // With expressions off, even [DATE] is printed verbatim.
    QTest::newRow("espressioni spente") << false << QStringLiteral("Stampa del [DATE] [Nome]")
                                        << QStringLiteral("Stampa del [DATE] [Nome]");
}

void TestReports::expressions()
{
    QFETCH(bool, expressions);
    QFETCH(QString, text);
    QFETCH(QString, printed);
    // The prova.json fixture is loaded fresh for each row, so the memo edits below do not carry
    // over between rows.
    ReportTemplate report = ReportTemplate::load(fixture(QStringLiteral("prova.json")));
    MemoView *memo = report.findMemo(QStringLiteral("txtRiga"));
    QVERIFY(memo);
    memo->setExpressions(expressions);
    memo->setText(text);
    // Only the first placed txtRiga text is compared; the band repeats that memo on every row.
    QCOMPARE(textsOf(report.prepare(Today), QStringLiteral("txtRiga")).first(), printed);
}

void TestReports::rowsRepeatAndMoveWhole()
{
    const ReportTemplate report = ReportTemplate::load(fixture(QStringLiteral("prova.json")));
    const ReportDocument document = report.prepare(Today);
    QCOMPARE(document.pages.size(), 2);
    // The title's [Nome] is left as written, while its [DATE] is expanded.
    QCOMPARE(textsOf(document, QStringLiteral("txtTitolo")),
             QStringList{QStringLiteral("Prova del 07/03/2026 per [Nome]")});

    // Three rows of 100 mm under a 20 mm title: the third does not fit and moves whole.
    const double inset = Units::toMm(MemoView::InsetY);
    // The expected page and band top of each row: the second row starts 100 mm below the first,
    // and the third restarts at 10 mm on page 1.
    const QList<QPair<int, double>> rows = {{0, 30}, {0, 130}, {1, 10}};
    QList<QPair<int, double>> found;
    for (const Placed &placed : itemsOf(document, QStringLiteral("txtRiga"))) {
        if (placed.item.text == u"Prima riga")
            found.append({placed.page, placed.item.rectMm.top() - inset});
    }
    QCOMPARE(found.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(found.at(i).first, rows.at(i).first);
        QVERIFY(near(found.at(i).second, rows.at(i).second));
    }
    const QList<Placed> footer = itemsOf(document, QStringLiteral("txtPiede"));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer.first().page, 1);
    // The footer comes directly after the moved third row: 10 + 100 = 110 mm on page 1.
    QVERIFY(near(footer.first().item.rectMm.top() - inset, 110));
    QCOMPARE(footer.first().item.alignment, Qt::AlignRight);

    // The rule under the title is a Line item, 22 mm down and 190 mm wide. Its thickness is one
    // layout unit converted to millimetres.
    const QList<Placed> rule = itemsOf(document, QStringLiteral("linTitolo"), DocItem::Line);
    QCOMPARE(rule.size(), 1);
    QVERIFY(near(rule.first().item.rectMm.top(), 22));
    QVERIFY(near(rule.first().item.rectMm.width(), 190));
    QVERIFY(near(rule.first().item.rectMm.height(), Units::toMm(1)));
}

void TestReports::wordWrapBreaksBetweenWords()
{
    ReportTemplate report = ReportTemplate::load(fixture(QStringLiteral("prova.json")));
    // With one row only, every txtRiga item found belongs to the wrapped text of that single memo.
    report.findBand(QStringLiteral("Righe"))->setRowCount(1);
    MemoView *memo = report.findMemo(QStringLiteral("txtRiga"));
    const QString method = QStringLiteral("Tostare il riso, sfumare con il vino e bagnare con il "
                                          "brodo caldo poco alla volta. ")
                               .repeated(4)
                               .trimmed();
    memo->setText(method);
    const QList<Placed> lines = itemsOf(report.prepare(Today), QStringLiteral("txtRiga"));

    QVERIFY(lines.size() > 1);
    QStringList texts;
    // Width is measured with the layout font, in the same units as the memo rectangle and its
    // insets.
    const QFontMetricsF metrics(ReportLayout::layoutFont(memo->font()));
    const double room = memo->rect().width() - 2 * MemoView::InsetX;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocItem &line = lines.at(i).item;
        texts.append(line.text);
        // Every wrapped line must fit the memo width minus the inset on both sides.
        QVERIFY(metrics.horizontalAdvance(line.text) <= room);
        if (i > 0) {
            // Successive lines are spaced by exactly one line height of the memo's font.
            QVERIFY(near(line.rectMm.top() - lines.at(i - 1).item.rectMm.top(),
                         Units::toMm(ReportLayout::lineHeight(memo->font()))));
        }
    }
    // Joining with one space restores the original text. This proves breaks fall only at spaces
    // and that no word is lost or duplicated.
    QCOMPARE(texts.join(u' '), method);
}

void TestReports::picturesFitTheirViews()
{
    ReportTemplate report = ReportTemplate::load(fixture(QStringLiteral("prova.json")));
    QImage photo(100, 50, QImage::Format_RGB32);
    photo.fill(Qt::red);
    report.findPicture(QStringLiteral("imgFoto"))->setPicture(photo);
    photo.fill(Qt::blue); // the view keeps the picture as it was given
    const ReportDocument document = report.prepare(Today);

    // A 2:1 photo in a 40 x 30 mm view, centred: 40 x 20, 5 mm down.
    const QList<Placed> photos = itemsOf(document, QStringLiteral("imgFoto"), DocItem::Picture);
    // The first of three placements is checked. A 100 x 50 photo scaled into 40 x 30 mm uses
    // factor 0.4, giving 40 x 20 mm with (30 − 20) / 2 = 5 mm left above, hence a top of 45.
    QCOMPARE(photos.size(), 3);
    const DocItem &first = photos.first().item;
    QVERIFY(near(first.rectMm.left(), 160) && near(first.rectMm.top(), 45));
    QVERIFY(near(first.rectMm.width(), 40) && near(first.rectMm.height(), 20));
    // The red pixel shows that the placed image is the one handed to setPicture, not the later
    // blue fill.
    QCOMPARE(first.image.pixelColor(0, 0), QColor(Qt::red));

    // The logo sits on the page itself, so on every page; its 2:1 drawing fills the width.
    const QList<Placed> logos = itemsOf(document, QStringLiteral("imgLogo"), DocItem::Picture);
    // One logo per page. The last one is checked to show page-level views are placed on
    // continuation pages too, with its vector drawing still attached.
    QCOMPARE(logos.size(), document.pages.size());
    const DocItem &logo = logos.last().item;
    QVERIFY(!logo.svg.isEmpty());
    QVERIFY(near(logo.rectMm.left(), 180) && near(logo.rectMm.top(), 274.5));
    QVERIFY(near(logo.rectMm.width(), 20) && near(logo.rectMm.height(), 10));
}

void TestReports::orientation_data()
{
    QTest::addColumn<ReportPage::Orientation>("orientation");
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("verticale") << ReportPage::Orientation::Portrait << QSizeF(210, 297);
    QTest::newRow("orizzontale") << ReportPage::Orientation::Landscape << QSizeF(297, 210);
}

void TestReports::orientation()
{
    QFETCH(ReportPage::Orientation, orientation);
    QFETCH(QSizeF, paper);
    ReportTemplate report = ReportTemplate::load(fixture(QStringLiteral("prova.json")));
    // Page index 1 is changed. The test expects both paperMm and the first prepared page to swap
    // width and height with the orientation.
    report.page(1).setOrientation(orientation);
    QCOMPARE(report.page(1).orientation(), orientation);
    QCOMPARE(report.page(1).paperMm(), paper);
    QCOMPARE(report.prepare(Today).pages.first().sizeMm, paper);
}

void TestReports::malformedTemplateThrows_data()
{
    // Each row holds a template's bytes and a fragment its error message must contain. A null
    // array means no file is written at all.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("complaint");
    // A valid prefix that opens the views array; each row appends one or two views and closes the
    // document.
    const QByteArray head = R"({"name": "Rotto", "units": "px", "page": {}, "views": [)";
    QTest::newRow("file mancante") << QByteArray() << QStringLiteral("cannot read");
    QTest::newRow("non JSON") << QByteArray(R"({"name": "Rotto",)") << QStringLiteral("JSON");
    QTest::newRow("unità mancanti")
        << QByteArray(R"({"name": "Rotto", "page": {}})") << QStringLiteral("\"units\"");
    QTest::newRow("chiave sconosciuta")
        << head + R"({"name": "a", "kind": "memo", "rect": [0, 0, 9, 9], "wordwrap": false}]})"
        << QStringLiteral("\"wordwrap\"");
    QTest::newRow("nome ripetuto") << head + R"({"name": "a", "kind": "line", "rect": [0, 0, 9, 0]},
                     {"name": "a", "kind": "line", "rect": [0, 9, 9, 0]}]})"
                                   << QStringLiteral("used twice");
    QTest::newRow("rettangolo corto")
        << head + R"({"name": "a", "kind": "line", "rect": [0, 0, 9]}]})"
        << QStringLiteral("\"rect\"");
    QTest::newRow("tipo sconosciuto")
        << head + R"({"name": "a", "kind": "barcode", "rect": [0, 0, 9, 9]}]})"
        << QStringLiteral("\"kind\"");
    QTest::newRow("figura mancante")
        << head + R"({"name": "a", "kind": "picture", "rect": [0, 0, 9, 9], "picture": "no.svg"}]})"
        << QStringLiteral("no.svg");
}

void TestReports::malformedTemplateThrows()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rotto.json"));
    // The QFile lives only inside this block, so the file is closed and flushed before load reads
    // it.
    if (!json.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    try {
        ReportTemplate::load(path);
        // Reached only when load returns normally, which is itself the failure under test.
        QFAIL("the template was accepted");
    } catch (const std::runtime_error &error) {
        const QString message = QString::fromStdString(error.what());
        // The message must name both the file's path and the specific complaint; QVERIFY2 prints
        // the actual message when it does not.
        QVERIFY2(message.contains(path) && message.contains(complaint), error.what());
    }
}

void TestReports::pdfPages_data()
{
    // An empty page list means the whole document through writePdf. Otherwise drawDocument draws
    // just the zero-based pages chosen: {2, 0} gives two pages out of three.
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<int>("printed");
    QTest::newRow("tutte") << QList<int>() << 3;
    QTest::newRow("scelte") << QList<int>{2, 0} << 2;
}

void TestReports::pdfPages()
{
    QFETCH(QList<int>, chosen);
    QFETCH(int, printed);
    const ReportDocument document =
        prepareList(QStringLiteral("Riepilogo"), numberedLines(150), Today);
    QCOMPARE(document.pages.size(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riepilogo.pdf"));
    if (chosen.isEmpty()) {
        QVERIFY(writePdf(document, path));
    } else {
        QPdfWriter writer(path);
        QVERIFY(drawDocument(document, writer, chosen));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The page count is taken from "/Type /Page" objects, not from the page tree.
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfPageCount(pdf), printed);
}

void TestReports::renderedPage_data()
{
    // Pixels per inch of paper, and the resolution the device declares.
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("dpi");
    // The last row draws 192 pixels per inch while declaring only 96 dpi. This checks that the
    // drawing scales to the target rectangle and not to the declared resolution.
    QTest::newRow("schermo") << 96 << 96;
    QTest::newRow("stampante") << 300 << 300;
    QTest::newRow("anteprima al 200 %") << 192 << 96;
}

void TestReports::renderedPage()
{
    QFETCH(int, density);
    QFETCH(int, dpi);
    const QString title = QStringLiteral("Riepilogo");
    const ReportDocument document = prepareList(title, numberedLines(5), Today);
    const DocPage &page = document.pages.first();
    // Pixels per millimetre. At 96 that is about 3.78, so a 297 x 210 mm page becomes 1123 x 794
    // pixels after toSize rounds.
    const double perMm = density / 25.4;
    QImage image((page.sizeMm * perMm).toSize(), QImage::Format_RGB32);
    // dpi / 0.0254 gives dots per metre: 96 becomes 3779.5, which rounds to 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before the image's pixels are read.
        QPainter painter(&image);
        drawPage(painter, page, image.rect());
    }
    const QRectF bar =
        itemsOf(document, QStringLiteral("txtTitolo"), DocItem::Fill).first().item.rectMm;
    const auto pixel = [&](double xMm, double yMm) {
        return image.pixelColor(int(xMm * perMm), int(yMm * perMm));
    };
    // A point 2 mm inside the title bar, at mid height, must show the fill colour. 1 mm above the
    // bar must still be the white background.
    QCOMPARE(pixel(bar.left() + 2, bar.center().y()), QColor(0x70, 0x80, 0x90));
    QCOMPARE(pixel(bar.left() + 2, bar.top() - 1), QColor(Qt::white));

    // The white title is as wide, in millimetres, as its font says, and centred.
    int left = image.width(), right = -1;
    // Scanning starts one pixel inside the bar on every side, so the bar's anti-aliased edges are
    // not taken for text.
    const QRect inside(QPoint(int(bar.left() * perMm) + 1, int(bar.top() * perMm) + 1),
                       QPoint(int(bar.right() * perMm) - 1, int(bar.bottom() * perMm) - 1));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Only very light pixels count, which picks out the white title text from the darker
            // fill.
            if (QColor(image.pixel(x, y)).lightness() > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Some text must have been found at all, or the width and centre checks below would be
    // meaningless.
    QVERIFY(right > left);
    const QFont font = itemsOf(document, QStringLiteral("txtTitolo")).first().item.font;
    const double expected =
        Units::toMm(QFontMetricsF(ReportLayout::layoutFont(font)).horizontalAdvance(title));
    const double inkMm = (right - left + 1) / perMm;
    // The measured ink width may differ from the font's advance by up to 12 % of that advance.
    QVERIFY2(near(inkMm, expected, expected * 0.12),
             qPrintable(QStringLiteral("%1 mm against %2 mm").arg(inkMm).arg(expected)));
    // The midpoint of the ink must fall within 1 mm of the bar's horizontal centre.
    QVERIFY(near((left + right + 1) / 2.0 / perMm, bar.center().x(), 1.0));
}

void TestReports::previewButtons_data()
{
    QTest::addColumn<PreviewOptions>("options");
    // A default-constructed option set shows every button. The other rows switch buttons off one
    // by one, as the lambda checks field by field.
    QTest::newRow("tutti") << PreviewOptions{};
    QTest::newRow("zoom e chiusura") << PreviewOptions{false, true, false, true};
    QTest::newRow("solo chiusura") << PreviewOptions{false, false, false, true};
    QTest::newRow("senza chiusura") << PreviewOptions{true, true, true, false};
}

void TestReports::previewButtons()
{
    QFETCH(PreviewOptions, options);
    ReportDocument document = prepareList(QStringLiteral("Anteprima"), numberedLines(80), Today);
    document.preview = options;
    // The callback runs while the modal preview is open. It must close the window, or the preview
    // call below would not return.
    ModalDriver<TfrmPreview> driver([&options](TfrmPreview *preview) {
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        // The expected title begins with a space and takes the document's name, not the list's
        // title.
        QCOMPARE(preview->windowTitle(), QStringLiteral(" Anteprima di stampa - Riepilogo dati"));
        QCOMPARE(button(preview, "btnStampa") != nullptr, options.printButton);
        QCOMPARE(preview->findChild<QComboBox *>(QStringLiteral("cmbZoom")) != nullptr,
                 options.zoomButton);
        QCOMPARE(button(preview, "btnSchermoIntero") != nullptr, options.fullScreenButton);
        QCOMPARE(button(preview, "btnChiudi") != nullptr, options.closeButton);
        QCOMPARE(preview->zoomPercent(), 100);
        // Without a close button, reject stands in for dismissing the window, which ends the modal
        // loop.
        if (options.closeButton)
            QTest::mouseClick(button(preview, "btnChiudi"), Qt::LeftButton);
        else
            preview->reject(); // Esc, or the title bar's cross
    });
    // With no parent, the preview opens as its own top-level window, which the cleanup count must
    // see gone afterwards.
    QtPrintService().preview(nullptr, document);
    QVERIFY(driver.ran());
}

void TestReports::previewPrintsZoomsAndFillsTheScreen()
{
    RecordingPrintService printer;
    const ReportDocument document =
        prepareList(QStringLiteral("Anteprima"), numberedLines(150), Today);
    // Built on the stack, not run modally, so its controls can be clicked directly. Its
    // destruction at the end of the test satisfies cleanup.
    TfrmPreview preview(document, printer);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("lblPagina"))->text(),
             QStringLiteral("Pagina 1 di 3"));

    QTest::mouseClick(button(&preview, "btnStampa"), Qt::LeftButton);
    // The recording service keeps each request, so the click can be checked without a real
    // printer.
    QCOMPARE(printer.printRequests().size(), 1);
    QVERIFY(printer.printRequests().first().document == document);

    auto *zoom = preview.findChild<QComboBox *>(QStringLiteral("cmbZoom"));
    auto *pages = preview.findChild<QWidget *>(QStringLiteral("pagPagine"));
    QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
    const int atHundred = pages->minimumWidth();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
    // setCurrentIndex alone does not emit activated, which fires only on user choice, so the
    // signal is emitted by hand to apply the zoom.
    emit zoom->activated(zoom->currentIndex());
    // At 200 % the page area must be about twice as wide, less a fixed 48, within 2 pixels.
    QVERIFY(near(pages->minimumWidth(), 2 * atHundred - 48, 2));

    QToolButton *fullScreen = button(&preview, "btnSchermoIntero");
    // The same button toggles full screen on and then back to the maximized state.
    QTest::mouseClick(fullScreen, Qt::LeftButton);
    QVERIFY(preview.windowState() & Qt::WindowFullScreen);
    QTest::mouseClick(fullScreen, Qt::LeftButton);
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
}

void TestReports::pagesToPrint_data()
{
    // What the dialog test cannot reach on this machine: lists, and copies the printer
    // cannot make itself.
    using Range = PrintService::Choice::Range;
    QTest::addColumn<PrintService::Choice>("choice");
    QTest::addColumn<QList<int>>("pages");
    // Page numbers in the choice start at 1 and the result starts at 0. The list is kept in the
    // order given ({4, 1} becomes {3, 0}), and 9 is dropped because it lies beyond the 4 pages.
    QTest::newRow("elenco") << PrintService::Choice{Range::Pages, {4, 1, 9}, 1, true, false}
                            << QList<int>{3, 0};
    // Two uncollated copies repeat each page before moving on: 0, 0, 1, 1.
    QTest::newRow("copie non fascicolate")
        << PrintService::Choice{Range::Pages, {1, 2}, 2, false, false} << QList<int>{0, 0, 1, 1};
    // All pages from last to first, collated, twice: 3 2 1 0 3 2 1 0.
    QTest::newRow("dall'ultima") << PrintService::Choice{Range::All, {}, 2, true, true}
                                 << QList<int>{3, 2, 1, 0, 3, 2, 1, 0};
}

void TestReports::pagesToPrint()
{
    QFETCH(PrintService::Choice, choice);
    QFETCH(QList<int>, pages);
    // Four pages, with 2 as the current-page argument.
    QCOMPARE(PrintService::pagesToPrint(4, 2, choice), pages);
}

void TestReports::printDialog_data()
{
    // How the dialog is answered: its page choice (by the control's name), the pages from
    // and to, the copies; and how many sheets come out, or -1 for a cancel.
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("sheets");
    // The cancel row leaves range empty, so the callback rejects the dialog. Print then returns
    // false and no file exists.
    QTest::newRow("annulla") << QString() << 1 << 1 << 1 << -1;
    // 150 lines make three pages: all of them give 3 sheets, pages 2 to 3 give 2, the current page
    // gives 1, and two copies of all give 6.
    QTest::newRow("tutte") << QStringLiteral("printAll") << 1 << 1 << 1 << 3;
    QTest::newRow("da pagina a pagina") << QStringLiteral("printRange") << 2 << 3 << 1 << 2;
    QTest::newRow("corrente") << QStringLiteral("printCurrentPage") << 1 << 1 << 1 << 1;
    QTest::newRow("due copie") << QStringLiteral("printAll") << 1 << 1 << 2 << 6;
}

void TestReports::printDialog()
{
    QFETCH(QString, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(int, sheets);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    // The machine has no print server: the dialog's only printer writes a PDF file.
    ModalDriver<QPrintDialog> driver([&](QPrintDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Stampa"));
        // The printer must already be set to landscape before the dialog is shown, matching the
        // list pages.
        QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        if (range.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
        dialog->findChild<QRadioButton *>(range)->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
        dialog->accept();
    });
    const ReportDocument document =
        prepareList(QStringLiteral("Riepilogo"), numberedLines(150), Today);
    // The third argument is the current page, so the printCurrentPage row prints one sheet.
    QCOMPARE(QtPrintService().print(nullptr, document, 1), sheets > 0);
    QVERIFY(driver.ran());
    QFile file(pdf);
    // The PDF exists only when the dialog was accepted.
    QCOMPARE(file.open(QIODevice::ReadOnly), sheets > 0);
    if (sheets > 0)
        QCOMPARE(pdfPageCount(file.readAll()), sheets);
}

void TestReports::cancelledPrintLeavesCallerAlone()
{
    AppFixture app;
    QWidget *caller = app.context().avvio();
    caller->show();
    QVERIFY(QTest::qWaitForWindowExposed(caller));
    // The recording service writes confirmed prints to this file, and answer(false) makes it
    // decline the next print request.
    const QString pdf = app.file(QStringLiteral("stampa.pdf"));
    app.printService().writePrintsTo(pdf);
    app.printService().answer(false);
    const QStringList lines = numberedLines(12);

    // This call passes no date, unlike the others in this file.
    app.context().printService().print(caller, prepareList(QStringLiteral("Ricette"), lines));
    QCOMPARE(app.printService().printRequests().size(), 1);
    // The cancelled request is still recorded, but marked unconfirmed and with no file written.
    QVERIFY(!app.printService().printRequests().first().confirmed);
    QVERIFY(!QFile::exists(pdf));
    // After a cancel, the calling window must stay shown and enabled with no modal window left
    // open.
    QVERIFY(caller->isVisible() && caller->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    app.checkMessages();

    // Nothing of the cancelled list stays behind: the next print is the same document.
    app.context().printService().print(caller, prepareList(QStringLiteral("Ricette"), lines));
    QCOMPARE(app.printService().printRequests().size(), 2);
    // The test expects this second request to go through, be confirmed and produce a PDF.
    QVERIFY(app.printService().printRequests().last().confirmed);
    QVERIFY(app.printService().printRequests().last().document ==
            app.printService().printRequests().first().document);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(4) == "%PDF");
    caller->hide();
}

// Creates the application object and runs every test slot. The moc include is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReports)
#include "test_reports.moc"
