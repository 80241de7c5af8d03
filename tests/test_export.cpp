/*
 * Tests the spreadsheet export of the recipe and menu archives at four levels: the byte-exact HTML
 * writer and its escaping, the header row each ExportTable writes, the grid an export window fills
 * from an archive, and the export button's dialogs, files and shell command. init gives every test
 * function and data row a fresh AppFixture, and cleanup tears the window down before the fixture.
 * Tests that need data call writeSamples first and then open(), which waits until the window
 * reports filled. Dialog answers are queued on the fixture, in the order the dialogs will appear,
 * before the click that raises them.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/Cp1252.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/export/ExportGrid.h"
#include "core/export/ExportTable.h"
#include "core/export/SpreadsheetFile.h"
#include "core/help/GuideTexts.h"
#include "gui/help/TfrmGuida.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/output/TfrmExpMenu.h"
#include "gui/output/TfrmExpRicette.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/AwkwardCards.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/Unprivileged.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

using R = TSchedaRicetta;
using M = TSchedaMenu;
using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;

// One expected grid cell, or one edit to apply. Rows and columns are zero-based model indices, so
// the grid's number column is column 0 and the first archive field shows in column 1.
struct Cell
{
    int row; // -1: the header
    int column;
    QString text;
};

using Card = QList<QPair<int, QString>>;

// Starts from a new Record of the format and sets only the listed fields, so an empty list gives
// the untouched card that damagedArchive damages.
QByteArray cardBytes(const RecordFormat &format, const Card &fields)
{
    Record card(format);
    for (const auto &[field, text] : fields)
        card.setText(field, text);
    return card.bytes();
}

// Two recipes and two menus with blanks to trim, markup characters, accents and the euro.
void writeSamples(const AppFixture &app)
{
    // Cards are appended in order, so the pasta card is number 1 and Paella number 2, the numbers
    // the grid shows in column 0.
    ArchiveFile recipes(app.file(QStringLiteral("Ricettario.pro")), R::Size);
    recipes.append(cardBytes(R::recordFormat(), {{R::Nome, QStringLiteral("  Pasta & fagioli ")},
                                                 {R::Nazionalita, QStringLiteral("Italiana")},
                                                 {R::Ingredienti, QStringLiteral("pasta")},
                                                 {R::Prezzo, QStringLiteral("8,50 €")},
                                                 {R::Note, QStringLiteral("<b>nota</b>")},
                                                 {R::Segnalata, QStringLiteral("Sì")}}));
    // Most fields stay unset here, and the grid and export tests expect them as empty cells.
    recipes.append(cardBytes(R::recordFormat(), {{R::Nome, QStringLiteral("Paella")},
                                                 {R::Difficolta, QStringLiteral("Media")},
                                                 {R::Segnalata, QStringLiteral("No")}}));
    // Menu cards are M::Size bytes, so they need their own ArchiveFile.
    ArchiveFile menus(app.file(QStringLiteral("Menu.pro")), M::Size);
    // In the grid each dish takes a name column and a price column from column 4 on, so dish n has
    // its name at 4 + 2(n - 1). Dish 3 lands at 8 and its price at 9. The description "calda"
    // shows in no expected cell.
    menus.append(cardBytes(M::recordFormat(), {{M::Titolo, QStringLiteral("Menu di Natale")},
                                               {M::nome(3), QStringLiteral("Zuppa & crostini")},
                                               {M::descrizione(3), QStringLiteral("calda")},
                                               {M::prezzo(3), QStringLiteral("7,00")},
                                               {M::Note, QStringLiteral("Coperto escluso")}}));
    // Dish 10 gives name column 4 + 18 = 22 and price column 23. The allergens and the notes
    // follow at 24 and 25, which makes the 26 columns grid_data expects.
    menus.append(cardBytes(M::recordFormat(), {{M::Titolo, QStringLiteral("Pranzo")},
                                               {M::nome(10), QStringLiteral("Caffè")},
                                               {M::Allergeni, QStringLiteral("Glutine")}}));
}

// Builds the expected header row from text and width pairs, in the bold left-aligned cell markup
// that writer_smallTable pins. fileHeader encodes it to the code page before comparing.
QString headerRow(const QList<QPair<QString, int>> &cells)
{
    QString row = QStringLiteral("<tr>");
    for (const auto &[text, width] : cells)
        row += QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=%1>%2</td>")
                   .arg(width)
                   .arg(text);
    return row + QStringLiteral("</tr>");
}

// One expected data cell as file bytes. Only the code page encoding is applied, so callers pass
// text that is already escaped, such as "&amp;".
QByteArray dataCell(const QString &text)
{
    return "<td style=\"text-align: left;\">" + Cp1252::encode(text) + "</td>";
}

// Sends a buttonless mouse move at (3, 3) straight to the widget, so its hover handling runs
// without moving the real cursor.
void moveOver(QWidget *widget)
{
    const QPointF at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Finds the child by object name and clicks 5 pixels in from its corner.
void click(QWidget *window, const char *name)
{
    QTest::mouseClick(child<QWidget>(window, QString::fromLatin1(name)), Qt::LeftButton,
                      Qt::NoModifier, {5, 5});
}

} // namespace

// Needed so QList<Cell> can serve as a QTest data column in grid_data.
Q_DECLARE_METATYPE(QList<Cell>)

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writer_smallTable();
    void writer_escaping_data();
    void writer_escaping();
    void fileHeader_data();
    void fileHeader();

    void grid_data();
    void grid();
    void damagedArchive_data();
    void damagedArchive();
    void fileBytesUnchanged_data();
    void fileBytesUnchanged();
    void export_writesTheGridAndOpensTheFile_data();
    void export_writesTheGridAndOpensTheFile();
    void export_answeringNoWritesNothing();
    void export_emptyArchiveGivesTheHeaderAlone();
    void export_writesEditedCells();
    void export_unwritableFolderKeepsTheOldFile();
    void hints();
    void guide_data();
    void guide();
    void cardWindowOpensTheExport_data();
    void cardWindowOpensTheExport();

private:
    // Builds the menu or recipe export window, shows it and waits for it to fill. Calling it again
    // replaces, and so destroys, the window held before.
    ExportWindow *open(bool menus);

    // Both are owned here, so cleanup decides the order in which they go.
    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<ExportWindow> m_window;
};

void TestExport::init()
{
    // Runs before each test function and before each data row, so no archive or queued answer
    // carries over.
    m_app = std::make_unique<AppFixture>();
}

void TestExport::cleanup()
{
    // The window was built on the fixture's context, so it is destroyed first. A count of zero
    // top-level widgets afterwards shows that no window or dialog outlived the test.
    m_window.reset();
    m_app->checkMessages();
    m_app.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

ExportWindow *TestExport::open(bool menus)
{
    if (menus)
        m_window = std::make_unique<TfrmExpMenu>(m_app->context(), nullptr);
    else
        m_window = std::make_unique<TfrmExpRicette>(m_app->context(), nullptr);
    m_window->show();
    // The result is dropped on purpose: if the window never fills within qWaitFor's default
    // timeout, the checks on the grid fail instead of this line.
    static_cast<void>(QTest::qWaitFor([this] { return m_window->filled(); }));
    return m_window.get();
}

// --- the file ----------------------------------------------------------------------------------

void TestExport::writer_smallTable()
{
    // The sheet name, column titles with widths, and two rows of texts. The first cell checks
    // trimming of surrounding blanks together with escaping.
    const QByteArray bytes = SpreadsheetFile::build(
        u"Foglio", {{QStringLiteral("Nome"), 300}, {QStringLiteral("Città"), 250}},
        {{QStringLiteral("  Pane & <burro> "), QStringLiteral("Nazionalità")},
         {QStringLiteral("Sì"), QStringLiteral("5 €")}});
    // The document has no line breaks. Accented letters and the euro are written as single code
    // page bytes, and the pinned ActiveRow is 3 for a header plus two data rows.
    const QByteArray expected =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Foglio</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
        "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
        "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions>"
        "</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
        "<body><table x:str><tr>"
        "<td style=\"text-align: left; font-weight: bold;\" width=300>Nome</td>"
        "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td></tr>"
        "<tr><td style=\"text-align: left;\">Pane &amp; &lt;burro&gt;</td>"
        "<td style=\"text-align: left;\">Nazionalit\xE0</td></tr>"
        "<tr><td style=\"text-align: left;\">S\xEC</td>"
        "<td style=\"text-align: left;\">5 \x80</td></tr>"
        "</table></body></html>";
    QCOMPARE(bytes, expected);
}

void TestExport::writer_escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // Each row runs escaped and then encode, the two steps the writer applies to every cell.
    QTest::newRow("plain") << QStringLiteral("Risotto") << QByteArray("Risotto");
    QTest::newRow("markup") << QStringLiteral("a<b>&c;") << QByteArray("a&lt;b&gt;&amp;c;");
    // An ampersand is always escaped, even when it already begins an entity, so the text comes
    // back as written when the file is opened.
    QTest::newRow("entity stays text") << QStringLiteral("&amp;") << QByteArray("&amp;amp;");
    // Quotes and apostrophes pass through unescaped, since cell text is never placed inside an
    // attribute here.
    QTest::newRow("quotes as they are") << QStringLiteral("l'\"oro\"") << QByteArray("l'\"oro\"");
    QTest::newRow("accents and euro")
        << QStringLiteral("àèéìòù€") << QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9\x80");
    // Checks that a real question mark in a text survives encoding unchanged.
    QTest::newRow("question mark") << QStringLiteral("Sale?") << QByteArray("Sale?");
    // A character the code page cannot hold becomes a decimal numeric character reference of its
    // code point.
    QTest::newRow("outside the code page") << QStringLiteral("a→b") << QByteArray("a&#8594;b");
    // A surrogate pair gives one reference for the whole code point, not one for each half.
    QTest::newRow("surrogate pair") << QStringLiteral("🍕") << QByteArray("&#127829;");
}

void TestExport::writer_escaping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QCOMPARE(Cp1252::encode(SpreadsheetFile::escaped(text)), written);
}

void TestExport::fileHeader_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("header");
    // The file's 13 recipe columns: the grid's extra number column is not written.
    QTest::newRow("ricette") << false << QStringLiteral("Archivio Ricette")
                             << headerRow({{QStringLiteral("Nome ricetta"), 300},
                                           {QStringLiteral("Portata"), 250},
                                           {QStringLiteral("Nazionalità"), 250},
                                           {QStringLiteral("Difficoltà"), 250},
                                           {QStringLiteral("Vino o bevanda abbinata"), 250},
                                           {QStringLiteral("Tempo occorrente"), 200},
                                           {QStringLiteral("Calorie"), 200},
                                           {QStringLiteral("Descrizione per menu"), 350},
                                           {QStringLiteral("Prezzo porzione"), 200},
                                           {QStringLiteral("Fonte ricetta"), 250},
                                           {QStringLiteral("Servizio in tavola"), 350},
                                           {QStringLiteral("Note"), 350},
                                           {QStringLiteral("Segnalata"), 150}});
    QList<QPair<QString, int>> menu = {{QStringLiteral("Titolo menu"), 250},
                                       {QStringLiteral("Stagione"), 250},
                                       {QStringLiteral("Avvertenze"), 300}};
    // Each of the ten dishes adds a name column and a price column, so the menu header holds 3 +
    // 20 + 2 = 25 cells.
    for (int dish = 1; dish <= 10; ++dish)
        menu +=
            {{QStringLiteral("Nome pietanza %1").arg(dish), 250}, {QStringLiteral("Prezzo"), 200}};
    menu += {{QStringLiteral("Indicazioni su allergeni"), 300},
             {QStringLiteral("Note a piè pagina"), 300}};
    QTest::newRow("menu") << true << QStringLiteral("Riepilogo Menu") << headerRow(menu);
}

void TestExport::fileHeader()
{
    QFETCH(bool, menus);
    QFETCH(QString, sheet);
    QFETCH(QString, header);
    const ExportTable &table = menus ? ExportTable::menus() : ExportTable::recipes();
    // An empty row list gives the header alone, so the table must close right after the header
    // row.
    const QByteArray bytes = table.file({});
    QVERIFY(bytes.contains("<x:Name>" + Cp1252::encode(sheet) + "</x:Name>"));
    QVERIFY(bytes.endsWith("<table x:str>" + Cp1252::encode(header) + "</table></body></html>"));
    QCOMPARE(table.fileName, menus ? QStringLiteral("Menu.xls") : QStringLiteral("Ricettario.xls"));
}

// --- the grid ----------------------------------------------------------------------------------

void TestExport::grid_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<Cell>>("cells");
    QTest::addColumn<QList<int>>("editable");
    // The 14 recipe columns are the number column plus the 13 in the file. The name is shown
    // trimmed, while the note's markup stays raw in the grid and is escaped only when the file is
    // written. Columns outside the editable list must refuse edits.
    QTest::newRow("ricette") << false << 14
                             << QList<Cell>{{-1, 0, QStringLiteral("N.")},
                                            {-1, 3, QStringLiteral("Nazionalità")},
                                            {-1, 9, QStringLiteral("Prezzo")},
                                            {-1, 13, QStringLiteral("Segnalata")},
                                            {0, 0, QStringLiteral("1")},
                                            {0, 1, QStringLiteral("Pasta & fagioli")},
                                            {0, 3, QStringLiteral("Italiana")},
                                            {0, 9, QStringLiteral("8,50 €")},
                                            {0, 12, QStringLiteral("<b>nota</b>")},
                                            {0, 13, QStringLiteral("Sì")},
                                            {1, 0, QStringLiteral("2")},
                                            {1, 1, QStringLiteral("Paella")},
                                            {1, 4, QStringLiteral("Media")},
                                            {1, 13, QStringLiteral("No")}}
                             << QList<int>{1, 2, 7, 8, 9, 10, 11, 12, 13};
    // Column 23 is titled "Prezzo" as dish 10's price. The editable list is checked against the
    // flags of row 0 only.
    QTest::newRow("menu") << true << 26
                          << QList<Cell>{{-1, 1, QStringLiteral("Titolo menu")},
                                         {-1, 4, QStringLiteral("Nome pietanza 1")},
                                         {-1, 23, QStringLiteral("Prezzo")},
                                         {-1, 25, QStringLiteral("Note a piè pagina")},
                                         {0, 0, QStringLiteral("1")},
                                         {0, 1, QStringLiteral("Menu di Natale")},
                                         {0, 8, QStringLiteral("Zuppa & crostini")},
                                         {0, 9, QStringLiteral("7,00")},
                                         {0, 25, QStringLiteral("Coperto escluso")},
                                         {1, 0, QStringLiteral("2")},
                                         {1, 22, QStringLiteral("Caffè")},
                                         {1, 24, QStringLiteral("Glutine")}}
                          << QList<int>{6, 14, 16, 17, 18, 19, 21, 24, 25};
}

void TestExport::grid()
{
    QFETCH(bool, menus);
    QFETCH(int, columns);
    QFETCH(QList<Cell>, cells);
    QFETCH(QList<int>, editable);
    writeSamples(*m_app);
    QTableView *grid = child<QTableView>(open(menus), QStringLiteral("grdRecords"));
    const QAbstractItemModel *model = grid->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->columnCount(), columns);
    // The number column has a fixed width of 60.
    QCOMPARE(grid->columnWidth(0), 60);
    for (const Cell &cell : cells) {
        const QVariant text = cell.row < 0 ? model->headerData(cell.column, Qt::Horizontal)
                                           : model->index(cell.row, cell.column).data();
        QCOMPARE(text.toString(), cell.text);
    }
    for (int column = 0; column < columns; ++column) {
        // The failure message names the column whose editability is wrong.
        const bool canEdit = model->flags(model->index(0, column)).testFlag(Qt::ItemIsEditable);
        QVERIFY2(canEdit == editable.contains(column), qPrintable(QString::number(column)));
    }
}

void TestExport::damagedArchive_data()
{
    QTest::addColumn<bool>("menus");
    QTest::newRow("ricette") << false;
    QTest::newRow("menu") << true;
}

void TestExport::damagedArchive()
{
    // A field that fills its whole width without an end mark, then a record cut short.
    QFETCH(bool, menus);
    const RecordFormat &format = menus ? M::recordFormat() : R::recordFormat();
    const FieldSpec &first = format.fields[0];
    QByteArray damaged = cardBytes(format, {});
    // For menus the first byte of the field is read as a length, and 0xFF is more than the field
    // can hold.
    if (menus)
        damaged[first.offset] = char(0xFF); // a length beyond the field
    // Menus keep that length byte and fill the rest with 'x'. Recipes fill the whole width, so
    // there is no end mark anywhere.
    damaged.replace(first.offset + (menus ? 1 : 0), first.width - (menus ? 1 : 0),
                    QByteArray(first.width - (menus ? 1 : 0), 'x'));
    const QString path = m_app->file(format.archiveName.toString());
    // A sound card, the damaged card, then half of one more. The grid shows the two whole cards
    // and drops the trailing half.
    writeFile(path, cardBytes(format, {{0, QStringLiteral("Intera")}}) + damaged +
                        damaged.left(format.size / 2));
    const QAbstractItemModel *grid =
        child<QTableView>(open(menus), QStringLiteral("grdRecords"))->model();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->index(0, 1).data().toString(), QStringLiteral("Intera"));
    // With a 30-byte first field, for example, a menu card would show 29 x's and a recipe card 30.
    QCOMPARE(grid->index(1, 1).data().toString(),
             QString(menus ? first.width - 1 : first.width, u'x'));
}

void TestExport::fileBytesUnchanged_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QByteArray>("sha1"); // of the file the grid's texts made before
    // Hex SHA-1 digests of the file produced from the texts below. Any change to the bytes the
    // writer produces changes them.
    QTest::newRow("ricette") << false << QByteArray("6394c67acc0160839dd79a75d8f65ca81266631f");
    QTest::newRow("menu") << true << QByteArray("45cb926fdebef9e1993151adf86cba33058585e6");
}

void TestExport::fileBytesUnchanged()
{
    // Awkward cards, with edits that hold markup, blanks, a character outside the code page
    // and half a surrogate pair: the file made from the texts, cell by cell, is pinned.
    QFETCH(bool, menus);
    const ExportTable &table = menus ? ExportTable::menus() : ExportTable::recipes();
    QTemporaryDir folder;
    const QString path = folder.filePath(table.format.archiveName.toString());
    // The archive must hold at least ten cards, because rows 3, 5 and 7 are edited and row 9 is
    // compared.
    writeFile(path, awkwardArchive(table.format));
    // Row 3 mixes blanks, markup and a character beyond the 16-bit range. Row 5's last column gets
    // a lone high surrogate followed by 'x'. Row 7's third column is emptied.
    const QList<Cell> edits = {{3, 1, QStringLiteral("  fuori <archivio> & \U0001F35D ")},
                               {5, int(table.columns.size()) - 1, QString(QChar(0xD800)) + u'x'},
                               {7, 2, QString()}};
    QList<QStringList> rows;
    ArchiveFile archive(path, table.format.size);
    for (qint64 i = 0; i < archive.count(); ++i)
        rows.append(table.row(Record(table.format, archive.read()), i + 1));
    for (const Cell &edit : edits)
        rows[edit.row][edit.column] = edit.text;
    const QByteArray bytes = table.file(rows);
    QTEST(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), "sha1");

    // The grid that keeps the archive's bytes writes the same file, streamed.
    ExportGrid grid(table);
    // ExportGrid reads the same archive on its own and must reach the same row count as the list
    // built above.
    grid.load(path);
    QCOMPARE(grid.rowCount(), rows.size());
    for (const Cell &edit : edits)
        grid.setText(edit.row, edit.column, edit.text);
    // Row 9 carries no edit, so this checks loading alone.
    for (int column = 0; column < grid.columnCount(); ++column)
        QCOMPARE(grid.text(9, column), rows[9][column]);
    QByteArray streamed;
    QBuffer out(&streamed);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Streaming into a buffer must give exactly the bytes that table.file produced from the row
    // list.
    QVERIFY(grid.write(out));
    QCOMPARE(streamed, bytes);
}

// --- the export --------------------------------------------------------------------------------

void TestExport::export_writesTheGridAndOpensTheFile_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QList<QByteArray>>("rows");
    // The pieces are searched in order, each from where the last one matched, so they must appear
    // in this order, though other cells may lie between them. The file has no number column: the
    // name comes first, followed by an empty Portata.
    QTest::newRow("ricette") << false
                             << QList<QByteArray>{
                                    dataCell(QStringLiteral("Pasta &amp; fagioli")) +
                                        dataCell(QString()) + dataCell(QStringLiteral("Italiana")),
                                    dataCell(QStringLiteral("8,50 €")) + dataCell(QString()) +
                                        dataCell(QString()) +
                                        dataCell(QStringLiteral("&lt;b&gt;nota&lt;/b&gt;")) +
                                        dataCell(QStringLiteral("Sì")) + "</tr>",
                                    "<tr>" + dataCell(QStringLiteral("Paella")),
                                    dataCell(QStringLiteral("No")) + "</tr></table>"};
    // The second menu row starts at dish 10 with an empty price, and then come allergens and an
    // empty note before the table closes.
    QList<QByteArray> menu = {
        "<tr>" + dataCell(QStringLiteral("Menu di Natale")),
        dataCell(QStringLiteral("Zuppa &amp; crostini")) + dataCell(QStringLiteral("7,00")),
        dataCell(QStringLiteral("Coperto escluso")) + "</tr>",
        dataCell(QStringLiteral("Caffè")) + dataCell(QString()) +
            dataCell(QStringLiteral("Glutine")) + dataCell(QString()) + "</tr></table>"};
    QTest::newRow("menu") << true << menu;
}

void TestExport::export_writesTheGridAndOpensTheFile()
{
    QFETCH(bool, menus);
    QFETCH(QList<QByteArray>, rows);
    writeSamples(*m_app);
    ExportWindow *window = open(menus);
    const QString path =
        m_app->file(menus ? QStringLiteral("Menu.xls") : QStringLiteral("Ricettario.xls"));
    // An earlier file shows that the export overwrites rather than appends.
    writeFile(path, "an earlier export");
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::OpenQuestion, Answer::Yes);
    click(window, "cmdEsporta");
    const QByteArray first = fileBytes(path);
    // One header row and two card rows.
    QCOMPARE(first.count("<tr>"), 3);
    QVERIFY(!first.contains('\n') && !first.contains('\r'));
    qsizetype at = 0;
    for (const QByteArray &piece : rows) {
        at = first.indexOf(piece, at);
        QVERIFY2(at >= 0, piece.constData());
    }
    // The file is opened through the shell once, as its quoted, absolute native path.
    QCOMPARE(
        m_app->shell().commands(),
        QStringList{u'"' + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + u'"'});

    // A second export gives the same file and, answered No, opens nothing.
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::OpenQuestion, Answer::No);
    click(window, "cmdEsporta");
    // The export gives the same bytes each time, and after a No answer the shell count stays at
    // one.
    QCOMPARE(fileBytes(path), first);
    QCOMPARE(m_app->shell().commands().size(), 1);
    // The window stays open after exporting.
    QVERIFY(window->isVisible());
}

void TestExport::export_answeringNoWritesNothing()
{
    writeSamples(*m_app);
    ExportWindow *window = open(false);
    const QString path = m_app->file(QStringLiteral("Ricettario.xls"));
    click(window, "cmdEsci"); // a fresh window, to check that closing asks nothing
    QVERIFY(!window->isVisible());
    // This replaces, and so destroys, the closed window.
    window = open(false);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::No);
    click(window, "cmdEsporta");
    // Answering No neither creates the file nor, below, touches an existing one.
    QVERIFY(!QFile::exists(path));
    writeFile(path, "an earlier export");
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::No);
    click(window, "cmdEsporta");
    QCOMPARE(fileBytes(path), QByteArray("an earlier export"));
    QVERIFY(m_app->shell().commands().isEmpty());
}

void TestExport::export_emptyArchiveGivesTheHeaderAlone()
{
    // No samples are written: opening the window on a missing archive leaves an empty Menu.pro
    // behind.
    ExportWindow *window = open(true);
    QVERIFY(QFile::exists(m_app->file(QStringLiteral("Menu.pro"))));
    QCOMPARE(window->grdRecords()->model()->rowCount(), 0);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::OpenQuestion, Answer::No);
    click(window, "cmdEsporta");
    // The empty grid writes exactly the header-only file.
    QCOMPARE(fileBytes(m_app->file(QStringLiteral("Menu.xls"))), ExportTable::menus().file({}));
}

void TestExport::export_writesEditedCells()
{
    writeSamples(*m_app);
    ExportWindow *window = open(false);
    QTableView *grid = window->grdRecords();
    // The window must be active for the cell editor to take focus, which the focusWidget lookup
    // relies on.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // An edit still open in its cell counts as it shows.
    grid->setCurrentIndex(grid->model()->index(1, 12));
    grid->edit(grid->model()->index(1, 12));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("  fuori <archivio> "));
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::OpenQuestion, Answer::No);
    click(window, "cmdEsporta");
    // The pending text is exported trimmed and escaped, followed by the Segnalata cell that ends
    // the row.
    QVERIFY(fileBytes(m_app->file(QStringLiteral("Ricettario.xls")))
                .contains(dataCell(QStringLiteral("fuori &lt;archivio&gt;")) +
                          dataCell(QStringLiteral("No")) + "</tr>"));
    // The archive itself is not touched by an edit.
    ArchiveFile archive(m_app->file(QStringLiteral("Ricettario.pro")), R::Size);
    // seek(1) reaches the second card, Paella, whose note was never set.
    archive.seek(1);
    QCOMPARE(R(archive.read()).text(R::Note), QString());
}

void TestExport::export_unwritableFolderKeepsTheOldFile()
{
    writeSamples(*m_app);
    ExportWindow *window = open(false);
    const QString path = m_app->file(QStringLiteral("Ricettario.xls"));
    writeFile(path, "an earlier export");
    // The export folder loses write permission, so no file can be created in it, while the
    // existing file stays readable.
    QFile::setPermissions(m_app->folder(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The parent folder is writable by its owner only.
    QFile::setPermissions(QFileInfo(m_app->folder()).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther);
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    // A failure message is expected instead of the question about opening the file.
    m_app->dialogs().expect(Kind::Plain, ExportWindow::ExportFailure);
    {
        // The click is made while asUser is in scope, and that scope ends before the permissions
        // are restored.
        Unprivileged asUser;
        click(window, "cmdEsporta");
    }
    // Restores write permission so the fixture can remove its folder.
    QFile::setPermissions(m_app->folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(fileBytes(path), QByteArray("an earlier export"));
    // Only the old file is left: no extra file with a name starting Ricettario.xls remains after
    // the failure.
    QCOMPARE(QDir(m_app->folder()).entryList({QStringLiteral("Ricettario.xls*")}, QDir::Files),
             QStringList{QStringLiteral("Ricettario.xls")});
    QVERIFY(window->isVisible());
    QVERIFY(m_app->shell().commands().isEmpty());
}

// --- the rest of the window --------------------------------------------------------------------

void TestExport::hints()
{
    writeSamples(*m_app);
    ExportWindow *window = open(false);
    QLabel *status = window->panInfo();
    QCOMPARE(status->text(), ExportWindow::ReadyText);
    // Looks up a child of the window by object name.
    const auto named = [window](const char *name) {
        return child<QWidget>(window, QString::fromLatin1(name));
    };
    const QString exporting = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    // The cells lie on the grid's viewport; labels and pictures leave the line as it is.
    const QList<QPair<QWidget *, QString>> steps = {
        {named("cmdEsporta"), exporting},
        {named("imgLogo"), exporting},
        {named("panInfo"), exporting},
        {window->grdRecords()->viewport(), QString()},
        {named("cmdGuida"),
         QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {named("shpInfo"), QString()},
        {named("cmdEsci"), QStringLiteral("Esci da questo ambiente di lavoro.")},
        {named("shpSfondo"), QString()},
        {named("cmdEsporta"), exporting},
        {named("panContainer"), QString()},
        {named("cmdEsci"), QStringLiteral("Esci da questo ambiente di lavoro.")},
        {window, QString()},
    };
    // Each move is sent directly, so the previous control gets no leave event from this loop.
    for (const auto &[control, text] : steps) {
        moveOver(control);
        QCOMPARE(status->text(), text);
    }
}

void TestExport::guide_data()
{
    QTest::addColumn<bool>("menus");
    QTest::newRow("ricette") << false;
    QTest::newRow("menu") << true;
}

void TestExport::guide()
{
    QFETCH(bool, menus);
    const GuideTexts::Topic topic = menus ? GuideTexts::menuExport() : GuideTexts::recipeExport();
    ExportWindow *window = open(menus);
    // What the window shows is taken before it closes, so a wrong text fails without a hang.
    QString title, text;
    // Runs when the guide window appears, reads its title and text, then closes it so the click
    // below returns.
    ModalDriver<TfrmGuida> driver([&](TfrmGuida *guide) {
        title = guide->lblTitolo()->text();
        text = guide->txtGuida()->toPlainText();
        guide->close();
    });
    click(window, "cmdGuida");
    QVERIFY(driver.ran());
    QCOMPARE(title, topic.title);
    // The topic text uses CRLF line ends, while the plain text edit gives back LF.
    QCOMPARE(text, topic.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The export window stays open after the guide closes.
    QVERIFY(window->isVisible());
}

void TestExport::cardWindowOpensTheExport_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // Both captions begin with a space.
    QTest::newRow("ricette") << false << QStringLiteral("frmExpRicette")
                             << QStringLiteral(" Esporta archivio ricette in Microsoft Excel");
    QTest::newRow("menu") << true << QStringLiteral("frmExpMenu")
                          << QStringLiteral(" Esporta archivio menu in Microsoft Excel");
}

void TestExport::cardWindowOpensTheExport()
{
    QFETCH(bool, menus);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    writeSamples(*m_app);
    // The card windows come from the fixture's context, and their own export button opens the
    // export window.
    QWidget *card = menus ? static_cast<QWidget *>(m_app->context().menu())
                          : static_cast<QWidget *>(m_app->context().ricette());
    card->show();
    QString name, title;
    QWidget *owner = nullptr;
    QSize size;
    int rows = -1;
    ModalDriver<ExportWindow> driver([&](ExportWindow *exporter) {
        name = exporter->objectName();
        title = exporter->windowTitle();
        owner = exporter->parentWidget();
        size = exporter->size();
        // Waits inside the driver until the grid is filled, so the row count read next is final.
        QTRY_VERIFY(exporter->filled());
        rows = exporter->grdRecords()->model()->rowCount();
        // Exiting lets the click on the card below return.
        click(exporter, "cmdEsci");
    });
    click(card, "cmdEsporta");
    QVERIFY(driver.ran());
    QCOMPARE(name, window);
    QCOMPARE(title, caption);
    // The export window is parented to the card window that opened it.
    QCOMPARE(owner, card);
    QCOMPARE(size, QSize(862, 560));
    QCOMPARE(rows, 2);
    // Once the export window has been exited, no export window remains among the card's children.
    QVERIFY(card->findChildren<ExportWindow *>().isEmpty());
    card->hide();
}

// Widget tests need a full QApplication.
QTEST_MAIN(TestExport)
#include "test_export.moc"
