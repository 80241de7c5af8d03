/*
 * Builds the program's user guide as an A4 PDF. A title page is painted directly; the running text
 * and the list of contents are each a GuideDocument, a QTextDocument filled block by block through
 * a single cursor and paginated to the text rectangle. composeGuide writes every chapter and then
 * moves paragraphs and section headings across page breaks; only after that can composeContents
 * read each heading's page. draw() rebuilds the contents until their own page count settles, since
 * it shifts every body page number, then paints the title page and every contents and body page
 * with the same header and footer. write() sends it through QPdfWriter into a file committed only
 * when every step succeeds.
 */
#include "reports/guide/GuidePdf.h"

#include "core/help/GuideTexts.h"

#include "core/BuildConfig.h"
#include "core/files/WholeFileWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The page is laid out in the writer's dots; lengths are given in points and millimetres.
using GuidePdf::Resolution;
constexpr qreal pt(qreal points)
{
    // Points to writer dots: Resolution dots make an inch, and 72 points make an inch.
    return points * Resolution / 72.0;
}
constexpr qreal mm(qreal millimetres)
{
    // Millimetres to writer dots, at 25.4 millimetres to the inch.
    return millimetres * Resolution / 25.4;
}

// The text documents measure margins, paddings and borders in pixels of 1/96 inch and scale
// them to the writer themselves; only their page size is in the writer's dots.
constexpr qreal px(qreal points)
{
    // Example: px(12) is 16 pixels, and pxMm(42) is about 158.7.
    return points * 96 / 72.0;
}
constexpr qreal pxMm(qreal millimetres)
{
    return millimetres * 96 / 25.4;
}

// The guide's palette, shared by the title page, headings, tables and rules.
const QColor DeepBlue(0x1E, 0x3C, 0x8C);
const QColor Saffron(0xB8, 0x56, 0x1F);
const QColor Ink(0x23, 0x23, 0x28);
const QColor Muted(0x70, 0x72, 0x7A);
const QColor Rule(0xC5, 0xCF, 0xE6);
const QColor Tint(0xEE, 0xF2, 0xFA);
const QColor BandText(0xD8, 0xE0, 0xF3);

// Families as the windows name them; fontconfig maps them onto the installed ones.
enum class Face { Serif, Sans, Mono };

QFont font(Face face, qreal points, bool bold = false, bool italic = false)
{
    // Indexed by the Face's value, so the array follows the enum's order: serif, sans, mono.
    static const QString Families[] = {u"Times New Roman"_s, u"Arial"_s, u"Courier New"_s};
    QFont f(Families[int(face)]);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QTextCharFormat chars(Face face, qreal points, const QColor &colour, bool bold = false,
                      bool italic = false)
{
    QTextCharFormat format;
    // FontPropertiesAll makes the format carry every property of the font, not only those set on
    // it explicitly.
    format.setFont(font(face, points, bold, italic), QTextCharFormat::FontPropertiesAll);
    format.setForeground(colour);
    return format;
}

QTextCharFormat bodyChars()
{
    return chars(Face::Serif, 11, Ink);
}

QTextBlockFormat bodyBlock()
{
    QTextBlockFormat format;
    // Running text is justified, with 125 percent line height and a 7-point gap after each
    // paragraph.
    format.setAlignment(Qt::AlignJustify);
    format.setBottomMargin(px(7));
    format.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    return format;
}

// A topic's title names a chapter: headings carry no full stop.
QString headingOf(const QString &title)
{
    // Only one trailing full stop goes: "Menus." becomes "Menus", "Menus.." becomes "Menus.".
    return title.endsWith(u'.') ? title.chopped(1) : title;
}

QString displayAddress(QString url)
{
    for (const QString &scheme : {u"https://"_s, u"http://"_s}) {
        if (url.startsWith(scheme))
            url.remove(0, scheme.size());
    }
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

// A heading as recorded while the text is written; its block number finds its page once the
// document is laid out.
struct Heading
{
    int level = 1; // 0 title of the contents, 1 chapter, 2 section
    QString number;
    QString title;
    int block = 0;
};

// A heading with the page it prints on, already offset by the pages before the body.
struct ContentsLine
{
    Heading heading;
    int page = 0;
};

// The running text of the guide as one paginated document: chapters open a new page,
// section headings never stay alone at the foot of a page.
class GuideDocument
{
public:
    GuideDocument(QPaintDevice *device, const QSizeF &pageSize)
    {
        // Laying out against the device makes the document measure fonts at the writer's
        // resolution, matching its page size in the writer's dots; a zero document margin makes
        // that page size the whole text rectangle.
        m_doc.documentLayout()->setPaintDevice(device);
        m_doc.setPageSize(pageSize);
        m_doc.setDocumentMargin(0);
        m_doc.setDefaultFont(font(Face::Serif, 11));
        // The cursor stays at the document's end; every builder below writes through it.
        m_cursor = QTextCursor(&m_doc);
    }

    // A chapter opens a page: a small label over a large title. The list of contents opens
    // the same way, with a label of its own and no number.
    void chapter(const QString &title) { opening(title, QString::number(++m_chapters)); }
    void contentsTitle(const QString &label, const QString &title) { opening(title, {}, label); }

    void section(const QString &title)
    {
        QTextBlockFormat heading;
        heading.setTopMargin(px(12));
        heading.setBottomMargin(px(5));
        startBlock(heading, chars(Face::Sans, 13, DeepBlue, true));
        m_cursor.insertText(title);
        // Section headings are recorded at level 2 with no number, for keepHeadingsWithText,
        // keepParagraphsWhole and the contents.
        m_headings.append({2, QString(), title, m_cursor.block().blockNumber()});
    }

    void paragraph(const QString &text)
    {
        startBlock(bodyBlock(), bodyChars());
        // The text carries the body format as well as the block, so both agree even when
        // startBlock reused an existing block.
        m_cursor.insertText(text, bodyChars());
    }

    // Own texts mark the names of buttons and files between asterisks, shown in bold.
    void marked(const QString &text)
    {
        startBlock(bodyBlock(), bodyChars());
        insertMarked(m_cursor, text, bodyChars());
    }

    void steps(const QStringList &items)
    {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDecimal);
        list.setIndent(1);
        list.setNumberSuffix(u"."_s);
        // The first item creates the decimal list and each later item joins it, so one list
        // numbers them all from 1.
        QTextList *numbered = nullptr;
        for (const QString &item : items) {
            QTextBlockFormat block = bodyBlock();
            // Steps stay ragged-left, with a 3-point gap between them.
            block.setAlignment(Qt::AlignLeft);
            block.setBottomMargin(px(3));
            startBlock(block, bodyChars());
            if (numbered)
                numbered->add(m_cursor.block());
            else
                numbered = m_cursor.createList(list);
            insertMarked(m_cursor, item, bodyChars());
        }
        // After the loop the cursor is in the last item, which gets the wider 9-point gap that
        // closes the list.
        QTextBlockFormat last = m_cursor.blockFormat();
        last.setBottomMargin(px(9));
        m_cursor.setBlockFormat(last);
    }

    // A two-column table with a header row: a name set in type, and what it is.
    void table(const QStringList &header, const QList<QStringList> &rows)
    {
        QTextTableFormat format;
        // Borders collapse into single 0.6-point lines in the rule colour; the table fills the
        // width, 30 percent for names and 70 for descriptions.
        format.setBorder(px(0.6));
        format.setBorderBrush(Rule);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(px(4.5));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                          QTextLength(QTextLength::PercentageLength, 70)});
        // The header row is repeated at the top of each page the table runs onto.
        format.setHeaderRowCount(1);
        format.setTopMargin(px(4));
        format.setBottomMargin(px(10));
        startTable();
        // One row more than the data, for the header.
        QTextTable *table = m_cursor.insertTable(int(rows.size()) + 1, 2, format);
        for (int column = 0; column < 2; ++column) {
            fillCell(table, 0, column, header.value(column),
                     chars(Face::Sans, 9.5, Qt::white, true), DeepBlue);
        }
        for (int row = 0; row < rows.size(); ++row) {
            // Data rows alternate, starting with white: rows 0, 2, 4 are white, rows 1, 3 tinted.
            const QColor background = row % 2 ? Tint : QColor(Qt::white);
            fillCell(table, row + 1, 0, rows[row].value(0), chars(Face::Mono, 9.5, Ink, true),
                     background);
            fillCell(table, row + 1, 1, rows[row].value(1), chars(Face::Serif, 10.5, Ink),
                     background);
        }
        endTable();
    }

    // A tinted box that sets a practical remark apart from the running text.
    void note(const QString &text)
    {
        // A one-cell table makes the box: tinted background and a 3-point saffron rule on the left
        // side only.
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellSpacing(0);
        format.setCellPadding(px(7));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(px(8));
        format.setBottomMargin(px(8));
        startTable();
        QTextTable *box = m_cursor.insertTable(1, 1, format);
        QTextTableCellFormat cell;
        cell.setBackground(Tint);
        cell.setLeftBorder(px(3));
        cell.setLeftBorderBrush(Saffron);
        cell.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        box->cellAt(0, 0).setFormat(cell);
        QTextCursor inside = box->cellAt(0, 0).firstCursorPosition();
        QTextBlockFormat block = bodyBlock();
        // No bottom margin inside the box; the cell padding gives the space.
        block.setBottomMargin(0);
        inside.setBlockFormat(block);
        const QTextCharFormat noteChars = chars(Face::Serif, 10.5, Ink);
        QTextCharFormat lead = chars(Face::Sans, 9.5, Saffron, true);
        // The bold lead label comes first, then the note text, whose asterisks also mark bold
        // words.
        inside.insertText(u"NOTA  "_s, lead);
        insertMarked(inside, text, noteChars);
        endTable();
    }

    // Labels with web or mail addresses the reader can click.
    void addresses(const QList<QStringList> &rows)
    {
        // A borderless table indented 6 mm: labels in a fixed 42 mm column, addresses in the rest.
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellSpacing(0);
        format.setCellPadding(px(3));
        format.setLeftMargin(pxMm(6));
        format.setTopMargin(px(6));
        format.setBottomMargin(px(12));
        format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, pxMm(42)),
                                          QTextLength(QTextLength::VariableLength, 0)});
        startTable();
        QTextTable *table = m_cursor.insertTable(int(rows.size()), 2, format);
        for (int row = 0; row < rows.size(); ++row) {
            // Each row holds the label, the text shown and the link target, in that order; a
            // missing entry reads as empty through value().
            fillCell(table, row, 0, rows[row].value(0), chars(Face::Sans, 9, Muted, true),
                     Qt::transparent);
            QTextCharFormat anchor = chars(Face::Serif, 11.5, DeepBlue);
            // The shown text and the link target are separate entries, so the shown address can be
            // shorter than the link.
            anchor.setAnchor(true);
            anchor.setAnchorHref(rows[row].value(2));
            anchor.setFontUnderline(true);
            fillCell(table, row, 1, rows[row].value(1), anchor, Qt::transparent);
        }
        endTable();
    }

    // One line per chapter and per section, with its page at the right margin.
    void contentsTable(const QList<ContentsLine> &lines)
    {
        // Three columns: number, title, page.
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellSpacing(0);
        format.setCellPadding(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(px(18));
        format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 7),
                                          QTextLength(QTextLength::PercentageLength, 83),
                                          QTextLength(QTextLength::PercentageLength, 10)});
        startTable();
        QTextTable *table = m_cursor.insertTable(int(lines.size()), 3, format);
        for (int row = 0; row < lines.size(); ++row) {
            const ContentsLine &line = lines[row];
            // Rows of level 1 or below are set as chapters, the rest as sections; a chapter's page
            // shares its title format, a section's page is muted.
            const bool chapter = line.heading.level <= 1;
            const QTextCharFormat title =
                chapter ? chars(Face::Sans, 11.5, DeepBlue, true) : chars(Face::Serif, 10.5, Ink);
            const QTextCharFormat page = chapter ? title : chars(Face::Serif, 10.5, Muted);
            // Each chapter row but the first gets 11 points above it, so chapters stand apart;
            // other rows get 2.5.
            const qreal above = chapter && row > 0 ? px(11) : px(2.5);
            fillCell(table, row, 0, line.heading.number, title, Qt::transparent, above);
            fillCell(table, row, 1, line.heading.title, title, Qt::transparent, above);
            fillCell(table, row, 2, QString::number(line.page), page, Qt::transparent, above,
                     Qt::AlignRight);
        }
        endTable();
    }

    // Moves every paragraph that runs over a page break whole to the next page. Qt's layout
    // draws such a paragraph's last line before the break on the next page as well: hidden by
    // the clip, but kept in the PDF's text layer, where a search would find it twice.
    void keepParagraphsWhole()
    {
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            // Skipped: blocks of one line, which cannot split; blocks inside tables; and blocks
            // whose page break policy is already set, such as chapter labels and blocks moved
            // earlier.
            if (!layout || layout->lineCount() < 2 || QTextCursor(block).currentTable() ||
                block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
                continue;
            // The first line's top against the last line's top: on different pages, the block runs
            // over a break.
            const qreal top = m_doc.documentLayout()->blockBoundingRect(block).top();
            const qreal last = top + layout->lineAt(layout->lineCount() - 1).y();
            if (pageAt(lineTop(block)) == pageAt(last))
                continue;
            // A section heading goes along with its first paragraph.
            const QTextBlock previous = block.previous();
            // A level-2 heading recorded at the previous block number means this paragraph is its
            // section's first.
            const bool afterHeading = std::any_of(
                m_headings.cbegin(), m_headings.cend(), [&previous](const Heading &heading) {
                    return heading.level == 2 && heading.block == previous.blockNumber();
                });
            // Breaking before the heading carries heading and paragraph to the next page together.
            breakBefore(afterHeading ? previous : block);
        }
    }

    // Moves every section heading that ends a page over to the page of its text.
    void keepHeadingsWithText()
    {
        // Runs after keepParagraphsWhole, so it sees the layout with those breaks in place.
        for (const Heading &heading : std::as_const(m_headings)) {
            const QTextBlock block = m_doc.findBlockByNumber(heading.block);
            const QTextBlock next = block.next();
            // Chapter titles already follow a break; a heading with no block after it stays where
            // it is.
            if (heading.level == 1 || !next.isValid())
                continue;
            // The heading's first line and the next block's first line on different pages means
            // the heading ends a page.
            if (pageAt(lineTop(block)) != pageAt(lineTop(next)))
                breakBefore(block);
        }
    }

    int pageCount() const { return m_doc.pageCount(); }
    const QList<Heading> &headings() const { return m_headings; }

    int pageOf(const Heading &heading) const
    {
        // A page index within this document, counted from 0.
        return pageAt(lineTop(m_doc.findBlockByNumber(heading.block)));
    }

    // The bottom of a chapter title, in the page's own coordinates.
    qreal titleBottom(const Heading &heading) const
    {
        const QTextBlock block = m_doc.findBlockByNumber(heading.block);
        // blockBoundingRect is in the document's continuous coordinates, page after page;
        // subtracting the page's offset gives a position within the page.
        return m_doc.documentLayout()->blockBoundingRect(block).bottom() -
               pageOf(heading) * m_doc.pageSize().height();
    }

    void drawPage(QPainter &painter, int page, const QPointF &origin) const
    {
        const QSizeF size = m_doc.pageSize();
        painter.save();
        // Shifts the document so the wanted page's slice lands at origin: for page 2 with height
        // H, document y = 2H maps to origin.
        painter.translate(origin.x(), origin.y() - page * size.height());
        const QRectF sheet(QPointF(0, page * size.height()), size);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every line that touches its clip, and a PDF keeps clipped text in
        // its text layer: a line on the edge would be found on both pages. Lines within a dot
        // of the edge belong to the other page, as pageAt() counts them.
        context.clip = sheet.adjusted(0, 1, 0, -1);
        // Text with no colour of its own falls back to the palette's Text colour, set to ink.
        context.palette.setColor(QPalette::Text, Ink);
        // The painter's clip keeps anything drawn past the sheet off the page.
        painter.setClipRect(sheet);
        m_doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }

private:
    void opening(const QString &title, const QString &number, const QString &label = {})
    {
        QTextBlockFormat labelBlock;
        labelBlock.setBottomMargin(px(4));
        // Every opening but the first starts a new page; the first in a document is already at the
        // top of page 0.
        if (!m_headings.isEmpty())
            labelBlock.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCharFormat labelChars = chars(Face::Sans, 10, Saffron, true);
        // 118 percent letter spacing widens the small label.
        labelChars.setFontLetterSpacing(118);
        startBlock(labelBlock, labelChars);
        // A chapter's label is the chapter word and its number; the contents use the label passed
        // in.
        m_cursor.insertText(number.isEmpty() ? label : u"CAPITOLO "_s + number, labelChars);

        QTextBlockFormat heading;
        heading.setBottomMargin(px(24));
        startBlock(heading, chars(Face::Sans, 24, DeepBlue, true));
        m_cursor.insertText(title);
        // Level 0 when there is no number, level 1 for chapters; the block recorded is the
        // title's, not the label's.
        m_headings.append(
            {number.isEmpty() ? 0 : 1, number, title, m_cursor.block().blockNumber()});
    }

    static void insertMarked(QTextCursor &cursor, const QString &text, const QTextCharFormat &plain)
    {
        QTextCharFormat bold = plain;
        bold.setFontWeight(QFont::Bold);
        // Pieces at odd positions are bold: "press *OK* now" gives "press ", bold "OK", " now".
        // With an odd number of asterisks the text after the last one stays bold.
        const QStringList pieces = text.split(u'*');
        for (int i = 0; i < pieces.size(); ++i)
            cursor.insertText(pieces[i], i % 2 ? bold : plain);
    }

    void startBlock(const QTextBlockFormat &block, const QTextCharFormat &format)
    {
        // When the cursor already stands in an empty block, the document's first or the one after
        // a table, that block is reformatted instead of a new one being inserted after it.
        if (m_reuseBlock) {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(format);
            m_cursor.setCharFormat(format);
            m_reuseBlock = false;
        } else {
            m_cursor.insertBlock(block, format);
        }
    }

    // A table goes after the current block; the empty block that follows it takes the text
    // after the table.
    void startTable()
    {
        // At the start or after a table the cursor is already in an empty block the table can
        // follow.
        if (m_reuseBlock)
            return;
        QTextBlockFormat spacer;
        // A spacer block one unit high takes the cursor past the previous paragraph, so the table
        // follows it.
        spacer.setLineHeight(1, QTextBlockFormat::FixedHeight);
        m_cursor.insertBlock(spacer, bodyChars());
    }

    void endTable()
    {
        // The document's end is the empty block after the table; the next startBlock fills it.
        m_cursor.movePosition(QTextCursor::End);
        m_reuseBlock = true;
    }

    static void fillCell(QTextTable *table, int row, int column, const QString &text,
                         const QTextCharFormat &format, const QColor &background,
                         qreal paddingAbove = -1, Qt::Alignment alignment = Qt::AlignLeft)
    {
        QTextTableCell cell = table->cellAt(row, column);
        // Starts from the cell's current format so the table's settings stay; a negative
        // paddingAbove keeps the table's own padding.
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        cellFormat.setBackground(background);
        if (paddingAbove >= 0)
            cellFormat.setTopPadding(paddingAbove);
        cell.setFormat(cellFormat);
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(alignment);
        // Cells use 115 percent line height, tighter than the body's 125.
        block.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(block);
        insertMarked(cursor, text, format);
    }

    static void breakBefore(const QTextBlock &block)
    {
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // mergeBlockFormat sets only the break policy and keeps the block's margins and alignment.
        QTextCursor(block).mergeBlockFormat(format);
    }

    qreal lineTop(const QTextBlock &block) const
    {
        const QRectF rect = m_doc.documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        // The first line's top rather than the block's box, so a top margin left at a page's foot
        // does not place the block on that page; a block without lines gives its box's top.
        return rect.top() + (layout && layout->lineCount() > 0 ? layout->lineAt(0).y() : 0);
    }

    // A line pushed to the next page starts exactly on its edge, give or take rounding.
    int pageAt(qreal y) const { return int((y + 1) / m_doc.pageSize().height()); }

    QTextDocument m_doc;
    QTextCursor m_cursor;
    // Every chapter, section and contents title in the order written, which is document order.
    QList<Heading> m_headings;
    // Numbers chapters from 1.
    int m_chapters = 0;
    bool m_reuseBlock = true; // a new document holds one empty block
};

// A topic as a chapter: its paragraphs in order, each under the section heading given for
// it (an empty heading continues the text before).
void topicChapter(GuideDocument &doc, const GuideTexts::Topic &topic, const QStringList &sections)
{
    // sections is either empty, for no section headings, or one per paragraph; an empty entry
    // continues the text before. The assert acts only in debug builds.
    Q_ASSERT(sections.isEmpty() || sections.size() == topic.paragraphs.size());
    doc.chapter(headingOf(topic.title));
    for (qsizetype i = 0; i < topic.paragraphs.size(); ++i) {
        if (!sections.value(i).isEmpty())
            doc.section(sections.value(i));
        doc.paragraph(topic.paragraphs[i]);
    }
}

void firstSteps(GuideDocument &doc)
{
    doc.chapter(u"Primi passi"_s);
    doc.paragraph(
        u"Questo capitolo accompagna il primo utilizzo di Zafferina 3.0: come avviare il "
        u"programma, come accedere con la password iniziale, come passare da un'applicazione "
        u"all'altra e dove il programma conserva i dati."_s);

    doc.section(u"Avvio del programma"_s);
    doc.paragraph(
        u"Tutti i file di Zafferina 3.0 si trovano in un'unica cartella, la cartella del "
        u"programma. Per avviare il programma basta aprire questa cartella e fare doppio clic "
        u"sull'icona dell'applicazione. La prima finestra che compare è quella di "
        u"autenticazione, che chiede la password di accesso."_s);

    doc.section(u"La password iniziale"_s);
    // The initial password is filled in from GuideTexts and set in bold by the asterisks around
    // it.
    doc.marked(u"Per il primo accesso si digita la parola chiave *%1* (senza virgolette) e si "
               u"preme il pulsante *OK* oppure il tasto Invio. Non importa se la password viene "
               u"scritta in lettere maiuscole o minuscole."_s.arg(
                   QStringView(GuideTexts::InitialPassword)));
    doc.paragraph(u"È consigliabile sostituire subito la password iniziale con una parola chiave "
                  u"personale:"_s);
    doc.steps({
        u"nella finestra di autenticazione fare clic sul pulsante *Cambia password*;"_s,
        u"digitare la vecchia password e poi, nei due campi successivi, la nuova password, "
        u"scritta due volte in modo identico;"_s,
        u"premere *OK*: dopo il messaggio di conferma il programma torna alla finestra di "
        u"autenticazione, dove si accede con la nuova password."_s,
    });
    doc.paragraph(u"Conviene annotare la nuova password in un luogo sicuro: il programma non "
                  u"offre alcun modo per recuperarla."_s);

    doc.section(u"La finestra di avvio"_s);
    doc.marked(
        u"Superata l'autenticazione, compare la finestra di avvio, dalla quale si sceglie "
        u"l'applicazione con cui lavorare: il pulsante *ARCHIVIO RICETTE* apre il ricettario, "
        u"il pulsante *STAMPA MENU* apre l'archivio dei menu. Quando si chiude una delle due "
        u"applicazioni, si torna alla finestra di avvio."_s);
    doc.paragraph(
        u"L'icona con il punto interrogativo, in alto a destra, apre una panoramica del "
        u"programma, mentre l'icona delle informazioni, in alto a sinistra, mostra i dati del "
        u"programma e l'indirizzo di posta elettronica dell'assistenza. Per uscire da Zafferina "
        u"3.0 si fa clic sulla piccola croce rossa in basso a destra oppure si chiude la "
        u"finestra di avvio."_s);

    doc.section(u"La guida in linea"_s);
    doc.marked(
        u"In ogni schermata di lavoro il pulsante della guida apre una pagina di aiuto dedicata "
        u"alla funzione in uso. Dalla finestra della guida, il collegamento *Visualizza guida in "
        u"formato PDF* apre questo documento."_s);

    doc.section(u"La cartella del programma"_s);
    doc.paragraph(u"Zafferina 3.0 conserva tutti i dati nella propria cartella, accanto al "
                  u"programma stesso. La tabella seguente elenca i file che vi si trovano."_s);
    // Each row is a file name and its content; the first column is set in monospace.
    doc.table(
        {u"File"_s, u"Contenuto"_s},
        {
            {u"Ricettario.pro"_s, u"L'archivio delle ricette."_s},
            {u"Menu.pro"_s, u"L'archivio dei menu."_s},
            {u"1.jpg, 2.jpg, ..."_s,
             u"Le foto delle pietanze: il file <n>.jpg contiene la foto della ricetta "
             u"numero n (ad esempio, 12.jpg è la foto della scheda numero 12)."_s},
            {u"Documenti_Allegati"_s,
             u"La cartella con le copie dei file allegati alle ricette."_s},
            {u"Ricettario.xls, Menu.xls"_s, u"Gli archivi esportati in formato Excel."_s},
            {u"Scheda_Ricetta.rtf"_s, u"L'ultima scheda di ricetta esportata in formato RTF."_s},
            {u"unins000.dll"_s, u"La password di accesso, memorizzata in forma cifrata."_s},
            {u"Guida.pdf"_s, u"Questa guida."_s},
        });
    doc.paragraph(u"Gli archivi Ricettario.pro e Menu.pro vengono creati automaticamente la prima "
                  u"volta che si usa l'applicazione corrispondente. Le schede nuove si aggiungono "
                  u"in fondo all'archivio e ciascuna conserva sempre il proprio numero."_s);
    doc.paragraph(
        u"Quando il programma è installato nel sistema (ad esempio con il pacchetto Debian) e la "
        u"sua cartella non è scrivibile, gli stessi file si trovano nella cartella dei dati "
        u"dell'utente, ~/.local/share/Zafferina, creata al primo avvio con la password "
        u"iniziale. Con l'opzione --folder CARTELLA, oppure con la variabile d'ambiente "
        u"ZAFFERINA_FOLDER, si sceglie un'altra cartella, ad esempio una cartella di rete "
        u"condivisa da più postazioni. La finestra delle informazioni indica sempre la cartella "
        u"in uso."_s);

    doc.section(u"Copia di sicurezza dei dati"_s);
    doc.paragraph(
        u"Poiché tutti i dati si trovano nella cartella del programma, per fare una copia di "
        u"sicurezza basta copiare l'intera cartella su un disco esterno, su una chiavetta USB o "
        u"in una cartella di rete. La copia comprende gli archivi, le foto, gli allegati e "
        u"anche la password in uso. Per ripristinare i dati è sufficiente rimettere la copia al "
        u"posto della cartella originale."_s);
    doc.note(u"Si consiglia di eseguire la copia con regolarità, a programma chiuso, e di "
             u"conservarne più di una versione, ad esempio su due dispositivi diversi."_s);
}

void overviewChapter(GuideDocument &doc)
{
    // The overview's middle repeats the recipe and menu guides, which have chapters of
    // their own; here come only its own paragraphs.
    GuideTexts::Topic topic = GuideTexts::overview();
    // The six headings pair with the paragraphs by position, so opening and closing together must
    // give five paragraphs for topicChapter's assert to hold.
    topic.paragraphs = GuideTexts::overviewOpening();
    topic.paragraphs.append(
        u"Il programma si compone di due applicazioni, Archivio Ricette e Stampa Menu, alle "
        u"quali si accede dalla finestra di avvio e che sono descritte in dettaglio nei "
        u"capitoli seguenti. Le sezioni che seguono riassumono le caratteristiche comuni "
        u"all'intero programma."_s);
    topic.paragraphs += GuideTexts::overviewClosing();
    topicChapter(doc, topic,
                 {QString(), QString(), u"Uso in rete locale"_s, u"Accesso protetto da password"_s,
                  u"Uso su chiavetta USB e copia di sicurezza"_s, u"A chi si rivolge"_s});
}

void exportChapter(GuideDocument &doc, const GuideTexts::Topic &topic, const QString &archive,
                   const QString &fileName)
{
    // A topic chapter with no sections, closed by a note naming the application and the file its
    // export writes.
    topicChapter(doc, topic, {});
    doc.note(u"La finestra di esportazione si apre dalla schermata dell'applicazione %1 con "
             u"l'icona del foglio di calcolo. Il file esportato si chiama *%2* e viene creato "
             u"nella cartella del programma, sostituendo quello dell'esportazione precedente; "
             u"se è ancora aperto nel foglio di calcolo, l'esportazione non riesce: basta "
             u"chiuderlo e ripetere l'operazione."_s.arg(archive, fileName));
}

void support(GuideDocument &doc)
{
    const QString web = QString::fromUtf16(BuildConfig::WebAddress);
    const QString mail = QString::fromUtf16(BuildConfig::SupportMail);
    doc.chapter(u"Assistenza"_s);
    doc.paragraph(
        u"Per domande sull'uso del programma, segnalazioni di malfunzionamenti o "
        u"suggerimenti, ci si può rivolgere a %1:"_s.arg(QStringView(BuildConfig::Maker)));
    // The web address is shown without its scheme but linked in full; the mail address is linked
    // with mailto:.
    doc.addresses({
        {u"SITO WEB"_s, displayAddress(web), web},
        {u"POSTA ELETTRONICA"_s, mail, u"mailto:"_s + mail},
    });
    doc.paragraph(
        u"Il sito si apre anche dalla finestra di avvio, con un clic sulla fascia blu che ne "
        u"riporta l'indirizzo; un messaggio di posta già indirizzato all'assistenza si prepara "
        u"dalla finestra delle informazioni, con un clic sull'indirizzo di posta elettronica."_s);
    doc.paragraph(u"Nel messaggio conviene indicare la versione del programma (Zafferina %1) e "
                  u"descrivere con precisione l'operazione in corso quando si è presentato il "
                  u"problema, riportando il testo di eventuali messaggi."_s.arg(
                      QStringView(BuildConfig::Version)));
}

void composeGuide(GuideDocument &doc)
{
    // Chapters are written in print order; the page-break passes run only once the whole text is
    // in, since moving a block shifts every page after it.
    firstSteps(doc);
    overviewChapter(doc);
    topicChapter(doc, GuideTexts::recipes(),
                 {QString(), u"Inserire e modificare una ricetta"_s,
                  u"La foto della pietanza e la WebCam"_s, u"Zoom e ritocco della foto"_s,
                  u"File allegati"_s, u"Duplicare una scheda"_s, u"Ricerca in archivio"_s,
                  u"Ricette segnalate"_s, u"Stampa ed esportazione in RTF"_s,
                  u"Esportazione in Excel"_s});
    topicChapter(doc, GuideTexts::menus(),
                 {QString(), u"Creare e modificare un menu"_s,
                  u"Stagione, avvertenze e menu segnalati"_s, u"Duplicare un menu"_s,
                  u"Ricerca in archivio"_s, u"Anteprima e stampa"_s, u"Esportazione in Excel"_s});
    exportChapter(doc, GuideTexts::recipeExport(), u"Archivio Ricette"_s, u"Ricettario.xls"_s);
    exportChapter(doc, GuideTexts::menuExport(), u"Stampa Menu"_s, u"Menu.xls"_s);
    support(doc);
    // Paragraphs first, headings second: a moved paragraph can leave its heading alone at a page's
    // foot, which the second pass then catches.
    doc.keepParagraphsWhole();
    doc.keepHeadingsWithText();
}

// The list of contents: chapters with their sections, and the printed page of each.
void composeContents(GuideDocument &contents, const GuideDocument &body, int firstBodyPage)
{
    contents.contentsTitle(u"ZAFFERINA 3.0"_s, u"Indice"_s);
    QList<ContentsLine> lines;
    // Each heading's page is its page within the body plus the printed number of the body's first
    // page.
    for (const Heading &heading : body.headings())
        lines.append({heading, firstBodyPage + body.pageOf(heading)});
    contents.contentsTable(lines);
}

void drawCentred(QPainter &painter, qreal width, qreal top, const QFont &textFont,
                 const QColor &colour, const QString &text)
{
    painter.setFont(textFont);
    painter.setPen(colour);
    // A 40 mm box over the whole sheet width, text centred across it and hung from its top.
    painter.drawText(QRectF(0, top, width, mm(40)), Qt::AlignHCenter | Qt::AlignTop, text);
}

void drawTitlePage(QPainter &painter, const QRectF &sheet, const QString &logoSvg)
{
    const qreal width = sheet.width();

    // QSvgRenderer reads logoSvg as a file name; if it cannot, the title page is drawn without the
    // logo.
    QSvgRenderer logo(logoSvg);
    if (logo.isValid()) {
        // Fitted within 100 by 100 mm keeping its proportions, centred across the sheet, 48 mm
        // from the top.
        const QSizeF size =
            QSizeF(logo.defaultSize()).scaled(mm(100), mm(100), Qt::KeepAspectRatio);
        logo.render(&painter, QRectF(QPointF((width - size.width()) / 2, mm(48)), size));
    }

    // The program's name as the launcher writes it: "Zafferina" in blue, "3.0" in saffron.
    const QFont nameFont = font(Face::Serif, 46, true, true);
    // Measured on the painter's device, so widths are in the writer's dots.
    const QFontMetricsF metrics(nameFont, painter.device());
    const QString name = u"Zafferina "_s;
    const QString version = QString::fromUtf16(BuildConfig::Version);
    const qreal nameWidth = metrics.horizontalAdvance(name);
    // The two parts are centred as one: on a sheet W dots wide, with parts of 300 and 120 dots,
    // the name starts at (W - 420) / 2 and the version 300 dots further on.
    const qreal left = (width - nameWidth - metrics.horizontalAdvance(version)) / 2;
    const qreal baseline = mm(148);
    painter.setFont(nameFont);
    painter.setPen(DeepBlue);
    painter.drawText(QPointF(left, baseline), name);
    painter.setPen(Saffron);
    painter.drawText(QPointF(left + nameWidth, baseline), version);

    // A 36 mm saffron bar 2.4 points thick, centred between the name and the subtitle.
    painter.fillRect(QRectF((width - mm(36)) / 2, mm(158), mm(36), pt(2.4)), Saffron);
    drawCentred(painter, width, mm(166), font(Face::Sans, 21), DeepBlue,
                u"Guida all'utilizzo del software"_s);
    painter.setFont(font(Face::Serif, 12.5, false, true));
    painter.setPen(Muted);
    painter.drawText(QRectF(mm(40), mm(184), width - mm(80), mm(30)),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     u"Il software per gli amanti della buona tavola: archivia le tue ricette e "
                     u"stampa i menu del tuo ristorante"_s);

    // The maker's band at the foot of the page.
    const QRectF band(0, sheet.height() - mm(46), width, mm(46));
    // A 1.8 mm saffron strip sits right above the 46 mm blue band at the sheet's foot.
    painter.fillRect(QRectF(0, band.top() - mm(1.8), width, mm(1.8)), Saffron);
    painter.fillRect(band, DeepBlue);
    drawCentred(painter, width, band.top() + mm(11), font(Face::Sans, 16, true), Qt::white,
                QString::fromUtf16(BuildConfig::Maker));
    drawCentred(painter, width, band.top() + mm(22), font(Face::Sans, 10.5), BandText,
                displayAddress(QString::fromUtf16(BuildConfig::WebAddress)) + u"   ·   "_s +
                    QString::fromUtf16(BuildConfig::SupportMail));
}

void drawRule(QPainter &painter, const QLineF &line, const QColor &colour, qreal points)
{
    // Flat caps stop the pen at the line's ends, so two rules meeting end to end do not overlap.
    painter.setPen(QPen(colour, pt(points), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
}

// The running head: the program on the left, the chapter on the right.
void drawHeader(QPainter &painter, const QRectF &text, const Heading &chapter)
{
    // The head is bottom-aligned between 12 and 19 mm from the top, with its rule at 20.5 mm,
    // above the text that starts at 28 mm.
    const QRectF band(text.left(), mm(12), text.width(), mm(7));
    painter.setFont(font(Face::Sans, 8.5, true));
    painter.setPen(DeepBlue);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom, u"Zafferina 3.0"_s);
    painter.setFont(font(Face::Serif, 9.5, false, true));
    painter.setPen(Muted);
    // The contents title has no number and shows its title alone.
    const QString running =
        chapter.number.isEmpty() ? chapter.title : chapter.number + u"  ·  "_s + chapter.title;
    painter.drawText(band, Qt::AlignRight | Qt::AlignBottom, running);
    drawRule(painter, QLineF(text.left(), mm(20.5), text.right(), mm(20.5)), Rule, 0.6);
}

void drawFooter(QPainter &painter, const QRectF &sheet, const QRectF &text, int pageNumber)
{
    // The rule sits 19 mm above the sheet's foot; the footer text fills the 7 mm band just under
    // it.
    const qreal y = sheet.height() - mm(19);
    drawRule(painter, QLineF(text.left(), y, text.right(), y), Rule, 0.6);
    const QRectF band(text.left(), y + mm(1.5), text.width(), mm(7));
    painter.setFont(font(Face::Sans, 8.5));
    painter.setPen(Muted);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                     u"Zafferina 3.0 – Guida all'utilizzo del software"_s);
    painter.setFont(font(Face::Sans, 9.5, true));
    painter.setPen(DeepBlue);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QString::number(pageNumber));
}

// Draws one page of a document with its chapter rules; returns the chapter running on it.
const Heading *drawTextPage(QPainter &painter, const GuideDocument &doc, int page,
                            const QRectF &text)
{
    doc.drawPage(painter, page, text.topLeft());
    const Heading *running = nullptr;
    bool opens = false;
    // Headings come in document order, so the last chapter or contents title at or before this
    // page is the one running; sections are skipped.
    for (const Heading &heading : doc.headings()) {
        if (heading.level > 1 || doc.pageOf(heading) > page)
            continue;
        running = &heading;
        opens = doc.pageOf(heading) == page;
        if (opens) {
            // The rule goes 10 points below the chapter title: 28 mm in thick saffron, then a thin
            // rule to the text's right edge.
            const qreal y = text.top() + doc.titleBottom(heading) + pt(10);
            drawRule(painter, QLineF(text.left(), y, text.left() + mm(28), y), Saffron, 2.4);
            drawRule(painter, QLineF(text.left() + mm(28), y, text.right(), y), Rule, 0.8);
        }
    }
    // No running head on a page where a chapter opens, nor before the first chapter.
    return opens ? nullptr : running;
}

} // namespace

namespace GuidePdf {

bool draw(QPaintDevice &device, const std::function<void()> &newPage, const QString &logoSvg)
{
    // A4 in dots; the text area leaves 25 mm left and right, 28 above and 27 below, so it is 160
    // by 242 mm.
    const QRectF sheet(0, 0, mm(210), mm(297));
    const QRectF text(mm(25), mm(28), mm(160), mm(297 - 28 - 27));

    GuideDocument body(&device, text.size());
    composeGuide(body);

    // The contents come first, so their length moves every chapter's page number.
    int contentsPages = 1;
    std::unique_ptr<GuideDocument> contents;
    // One page is guessed, the contents laid out, and the count found tried next: if they take 2
    // pages the body's first page becomes 4 instead of 3. After three attempts the last layout is
    // kept whatever its count.
    for (int attempt = 0; attempt < 3; ++attempt) {
        contents = std::make_unique<GuideDocument>(&device, text.size());
        // Page 1 is the title page, so the body starts at 2 plus the contents' pages.
        composeContents(*contents, body, 2 + contentsPages);
        if (contents->pageCount() == contentsPages)
            break;
        contentsPages = contents->pageCount();
    }

    QPainter painter;
    // A painter that cannot start on the device ends with false and nothing drawn.
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // The title page is the device's first page and needs no newPage; every later page calls it
    // first.
    drawTitlePage(painter, sheet, logoSvg);
    int pageNumber = 1;
    for (const GuideDocument *doc : {contents.get(), &body}) {
        for (int page = 0; page < doc->pageCount(); ++page) {
            newPage();
            if (const Heading *chapter = drawTextPage(painter, *doc, page, text))
                drawHeader(painter, text, *chapter);
            // The title page takes number 1 without a footer, so the first contents page shows 2.
            drawFooter(painter, sheet, text, ++pageNumber);
        }
    }
    // end() reports whether the painting reached the device.
    return painter.end();
}

bool write(const QString &fileName, const QString &logoSvg)
{
    // The file is opened first; commit() at the end is reached only when drawing succeeds.
    WholeFileWriter file(fileName);
    if (!file.open())
        return false;
    {
        QPdfWriter writer(file.device());
        // The resolution is the Resolution that pt() and mm() assume, and zero margins put the
        // painter's origin at the paper's corner, matching the sheet.
        writer.setResolution(Resolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(u"Zafferina 3.0 – Guida all'utilizzo del software"_s);
        writer.setCreator(QString::fromUtf16(BuildConfig::Maker));
        // On failure false is returned and the file is never committed.
        if (!draw(
                writer, [&writer] { writer.newPage(); }, logoSvg))
            return false;
    }
    // The inner scope destroys the QPdfWriter before the commit.
    return file.commit();
}

} // namespace GuidePdf
