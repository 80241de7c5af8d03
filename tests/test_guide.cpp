/*
 * Checks the guide's texts and the PDF built from them. Data-driven rows pin each topic's title,
 * paragraph count and opening words. Further tests require the overview to repeat the recipe and
 * menu guides paragraph for paragraph, and the two export guides to share their later steps. The
 * PDF tests write a real file and count its page objects. They then draw the guide again onto
 * TextRecorder, which logs every piece of text with its page and whether it lay wholly inside the
 * visible area, so that no text ends up clipped.
 */
#include "core/help/GuideTexts.h"
#include "reports/guide/GuidePdf.h"

#include <QFile>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(GuideTexts::Topic)

namespace {

// A4 pages at the guide's resolution that keep no picture, only where each piece of text was
// drawn and what part of the page was shown at that moment. A PDF keeps clipped text in its
// text layer, so text drawn partly outside the shown part is found there once more.
class TextRecorder : public QPaintDevice, public QPaintEngine
{
public:
    // One drawn text run: the page it landed on, counted from 1, and whether its box lay inside
    // the visible area at the moment it was drawn.
    struct Piece
    {
        int page;
        QString text;
        bool shownWhole;
    };

    // Declares every feature, so the painter hands each drawing call to this engine as it is.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    const QList<Piece> &pieces() const { return m_pieces; }
    // Called from the page-break callback in pdfHoldsEachTextOnce; every piece recorded afterwards
    // carries the new number.
    void newPage() { ++m_page; }

    // The device is its own engine, so one object both receives the painter and records what it
    // draws.
    QPaintEngine *paintEngine() const override { return const_cast<TextRecorder *>(this); }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
    }
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The box is built from the baseline point: with a baseline at y 100, ascent 12 and
        // descent 3, it spans y 88 to 103.
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        // When no clip is set, the whole page counts as shown, so only an active clip can mark a
        // piece as cut.
        const QRectF shown = painter()->hasClipping() ? painter()->clipBoundingRect()
                                                      : QRectF(0, 0, width(), height());
        // A dot of slack for rounding.
        m_pieces.append({m_page, item.text(), shown.adjusted(-1, -1, 1, 1).contains(box)});
    }

protected:
    // Reports an A4 page at the guide's resolution, so the drawing code lays out pages as it does
    // for the PDF; any metric not listed reads as 0.
    int metric(PaintDeviceMetric metric) const override
    {
        const QSize dots = QPageSize(QPageSize::A4).sizePixels(GuidePdf::Resolution);
        switch (metric) {
        case PdmWidth:
            return dots.width();
        case PdmHeight:
            return dots.height();
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return GuidePdf::Resolution;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QList<Piece> m_pieces;
    // Starts at 1 because the first page is already open before any break.
    int m_page = 1;
};

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void topics_data();
    void topics();
    void joinParagraphs_data();
    void joinParagraphs();
    void overviewRepeatsTheGuides();
    void overviewOwnParagraphs();
    void exportGuidesShareTheirSteps();
    void pdf_data();
    void pdf();
    void pdfUnwritable();
    void pdfHoldsEachTextOnce();
};

// Each row names a topic with its expected title, number of paragraphs and the start of its first
// paragraph.
void TestGuide::topics_data()
{
    QTest::addColumn<GuideTexts::Topic>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<QString>("beginning");

    QTest::newRow("overview") << GuideTexts::overview() << u"Uno sguardo a Zafferina 3.0."_s << 22
                              << u"Zafferina 3.0 è un software pensato per tutti gli amanti della "
                                 u"buona tavola"_s;
    QTest::newRow("recipes") << GuideTexts::recipes() << u"Applicazione Archivio Ricette."_s << 10
                             << u"L'applicazione Archivio Ricette consente di descrivere ciascuna "
                                u"ricetta gastronomica"_s;
    QTest::newRow("menus") << GuideTexts::menus() << u"Applicazione Stampa Menu."_s << 7
                           << u"L'applicazione Stampa Menu è studiata per creare e stampare menu "
                              u"gastronomici"_s;
    QTest::newRow("recipe export")
        << GuideTexts::recipeExport() << u"Esportazione archivio ricette in Microsoft Excel."_s << 3
        << u"Il pulsante Esporta archivio consente di esportare l'archivio delle ricette"_s;
    QTest::newRow("menu export")
        << GuideTexts::menuExport() << u"Esportazione archivio menu in Microsoft Excel."_s << 3
        << u"Il pulsante Esporta archivio consente di esportare i dati di tutti i menu"_s;
}

void TestGuide::topics()
{
    QFETCH(GuideTexts::Topic, topic);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    QFETCH(QString, beginning);

    QCOMPARE(topic.title, title);
    QCOMPARE(topic.paragraphs.size(), paragraphs);
    QVERIFY(topic.paragraphs.first().startsWith(beginning));

    // Pieces follow each other directly: no doubled blank, no blank at either end, and
    // the text the guide window receives splits back into the same paragraphs.
    for (const QString &paragraph : std::as_const(topic.paragraphs)) {
        QVERIFY2(!paragraph.contains(u"  "_s), qPrintable(paragraph));
        QCOMPARE(paragraph.trimmed(), paragraph);
        QVERIFY(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'));
    }
    // Three paragraphs give two separators, so the count must be one fewer than the paragraphs,
    // and splitting on the same pair must give the list back unchanged.
    const QString text = topic.text();
    QCOMPARE(text.count(u"\r\n\r\n"_s), paragraphs - 1);
    QVERIFY(!text.endsWith(u'\n'));
    QCOMPARE(text.split(u"\r\n\r\n"_s), topic.paragraphs);
}

void TestGuide::joinParagraphs_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("text");

    // An empty list must join to an empty string, and a single paragraph gets no separator.
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList{u"Uno."_s} << u"Uno."_s;
    QTest::newRow("three") << QStringList{u"Uno."_s, u"Due."_s, u"Tre."_s}
                           << u"Uno.\r\n\r\nDue.\r\n\r\nTre."_s;
}

void TestGuide::joinParagraphs()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, text);
    QCOMPARE(GuideTexts::joinParagraphs(paragraphs), text);
}

void TestGuide::overviewRepeatsTheGuides()
{
    const QStringList overview = GuideTexts::overview().paragraphs;
    const QStringList recipes = GuideTexts::recipes().paragraphs;
    const QStringList menus = GuideTexts::menus().paragraphs;

    // Paragraphs 2 to 10 and 12 to 18 as the recipe and menu guides have them.
    QCOMPARE(overview.mid(1, 9), recipes.mid(0, 9));
    // Overview indices 11 to 17 must equal the whole seven-paragraph menu guide; index 0 and index
    // 18 onward belong to the overview alone.
    QCOMPARE(overview.mid(11, 7), menus);

    // Paragraph 11 names the spreadsheet files without the dot, and differs in nothing else.
    QVERIFY(recipes[9].contains(u"gestione dei file .XLS (ad esempio"_s));
    QVERIFY(overview[10].contains(u"gestione dei file XLS (ad esempio"_s));
    QVERIFY(!overview[10].contains(u".XLS"_s));
    // Removing every dot from both copies must leave them equal, which shows the dot before XLS is
    // their only difference.
    QCOMPARE(QString(recipes[9]).remove(u'.'), QString(overview[10]).remove(u'.'));
}

void TestGuide::overviewOwnParagraphs()
{
    const QStringList overview = GuideTexts::overview().paragraphs;
    // The opening is the single paragraph at index 0, and the closing runs from index 18 to the
    // end, covering the four paragraphs checked below.
    QCOMPARE(GuideTexts::overviewOpening(), overview.mid(0, 1));
    QCOMPARE(GuideTexts::overviewClosing(), overview.mid(18));

    const QString network = u"Zafferina 3.0 può essere utilizzato anche in una rete locale se si "
                            u"ha necessità di condividere gli archivi fra più postazioni di "
                            u"lavoro. "_s;
    QVERIFY(overview[18].startsWith(network));
    // The paragraph must go on at least 40 characters past the network sentence, so that sentence
    // alone does not pass.
    QVERIFY(overview[18].size() > network.size() + 40);
    QVERIFY(overview[18].endsWith(u'.'));

    QVERIFY(overview[19].startsWith(u"L'accesso al software è protetto da una password"_s));
    QVERIFY(overview[19].endsWith(
        u"Per il primo accesso al programma, bisogna utilizzare la parola chiave "
        u"\"benvenutissimo\" (scritta senza le virgolette)."_s));
    QVERIFY(
        overview[20].contains(u"fare doppio clic sull'icona dell'applicazione per eseguirla."_s));
    QVERIFY(overview[21].contains(u"apprezzerà subito l'utilità del software e resterà "
                                  u"piacevolmente sorpreso"_s));
    QVERIFY(overview[21].endsWith(u"tempi di apprendimento praticamente nulli."_s));
}

void TestGuide::exportGuidesShareTheirSteps()
{
    const QStringList recipes = GuideTexts::recipeExport().paragraphs;
    const QStringList menus = GuideTexts::menuExport().paragraphs;
    // Every paragraph after the first must be shared; only the first may differ between the two
    // guides.
    QCOMPARE(recipes.mid(1), menus.mid(1));
    QVERIFY(recipes[1].contains(u"crea in tempo reale un file in formato XLS contenente"_s));
    QCOMPARE(recipes[2], u"A questo punto è sufficiente salvare il file sul proprio disco fisso "
                         u"assegnandogli un nome qualsiasi."_s);
}

void TestGuide::pdf_data()
{
    QTest::addColumn<QString>("logo");
    // One row draws with the logo resource, the other with a path that does not exist, so writing
    // must still succeed without the picture.
    QTest::newRow("with the logo") << QString::fromUtf16(GuidePdf::LogoResource);
    QTest::newRow("logo missing") << u":/art/launcher/none.svg"_s;
}

void TestGuide::pdf()
{
    QFETCH(QString, logo);
    // A missing logo must produce a warning matching "Cannot open file"; the test declares it
    // expected in advance.
    if (!QFile::exists(logo))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Cannot open file"_s));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"Guida.pdf"_s);

    QVERIFY(GuidePdf::write(path, logo));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The lookahead keeps "/Type /Pages", the page tree, out of the count, so only page objects
    // match; more than three means at least four pages.
    static const QRegularExpression Page(u"/Type\\s*/Page(?![A-Za-z])"_s);
    QVERIFY(QString::fromLatin1(pdf).count(Page) > 3);
}

void TestGuide::pdfUnwritable()
{
    QTemporaryDir folder;
    // The folder "missing" is never made, so the write must fail and leave no file behind.
    QVERIFY(!GuidePdf::write(folder.filePath(u"missing/Guida.pdf"_s)));
    QVERIFY(!QFile::exists(folder.filePath(u"missing/Guida.pdf"_s)));
}

void TestGuide::pdfHoldsEachTextOnce()
{
    TextRecorder device;
    // The page-break callback advances the recorder's page count, so each piece carries the page
    // it was drawn on; draw must also report success.
    QVERIFY(GuidePdf::draw(device, [&device] { device.newPage(); }));
    // More than 100 pieces must be recorded, a number an empty or cut-short drawing would not
    // reach.
    QVERIFY(device.pieces().size() > 100);
    QStringList cut;
    for (const TextRecorder::Piece &piece : device.pieces()) {
        // Every piece not wholly shown is listed with its page, so the failure message names each
        // clipped text.
        if (!piece.shownWhole)
            cut.append(QStringLiteral("page %1: %2").arg(piece.page).arg(piece.text));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(TestGuide)
#include "test_guide.moc"
