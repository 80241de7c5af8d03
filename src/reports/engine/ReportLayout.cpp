/*
 * Turns a report template into prepared pages: each view becomes positioned items, bands are
 * stacked down the printable area, and the Paginator starts new pages and splits bands where a
 * band allows it. All the layout works in units on a 96 dpi device and converts to millimetres
 * only when an item is put on a page. The page's own views are copied onto every page, and each
 * master-data band repeats rowCount times. printedLines and lineHeight are the same measurements
 * the layout uses, so callers see the line breaks and heights that print.
 */
#include "reports/engine/ReportLayout.h"

#include "core/archive/Formats.h"
#include "reports/engine/LineView.h"
#include "reports/engine/MemoView.h"
#include "reports/engine/PictureView.h"
#include "reports/engine/ReportPage.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace {

// Tolerance for comparing positions, so rounding never forces a page break or a split.
constexpr double Epsilon = 1e-6;
constexpr double Far = 1e9; // beyond any edge: a band's first and last part are open-ended

// A paint device of exactly 96 dpi, on which units and pixels coincide.
const QPaintDevice *layoutDevice()
{
    // 3780 dots per metre × 0.0254 ≈ 96.01, which the image reports as 96 dpi.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

QRectF toMm(const QRectF &units)
{
    return {Units::toMm(units.x()), Units::toMm(units.y()), Units::toMm(units.width()),
            Units::toMm(units.height())};
}

// A band's (or the page's) items, in units from its top-left corner, and the stretches that
// must not be cut by a page break: a memo line, a picture, a line.
struct Content
{
    QList<DocItem> items;
    // Each pair is a top and bottom in the same units as the items; page breaks may only fall
    // outside these stretches.
    QList<QPair<double, double>> whole;
};

// Rectangles are in units while the layout works; they become millimetres when placed.
DocItem itemOf(DocItem::Kind kind, const ReportView &view, const QRectF &rect, const QRectF &clip)
{
    DocItem item;
    item.kind = kind;
    item.rectMm = rect;
    item.clipMm = clip;
    item.view = view.name();
    return item;
}

void addMemo(Content &content, const MemoView &memo, const QDate &today)
{
    const QRectF view = memo.rect();
    if (memo.fill().isValid()) {
        // The fill covers the whole view regardless of how much text there is.
        DocItem fill = itemOf(DocItem::Fill, memo, view, view);
        fill.color = memo.fill();
        content.items.append(fill);
    }

    const QStringList lines = ReportLayout::printedLines(memo, today);
    const double step = ReportLayout::lineHeight(memo.font());
    // Example: a 40-unit view with three 12-unit lines has room 38 and block 36; centring adds 1,
    // bottom alignment adds 2, and when the block is taller than the room the text starts at the
    // top and the overflow is clipped.
    const double room = view.height() - 2 * MemoView::InsetY;
    const double block = step * lines.size();
    double top = view.top() + MemoView::InsetY;
    if (memo.verticalAlignment() == MemoView::VAlign::Center)
        top += std::max(0.0, (room - block) / 2);
    else if (memo.verticalAlignment() == MemoView::VAlign::Bottom)
        top += std::max(0.0, room - block);
    const double left = view.left() + MemoView::InsetX;
    // Clamped to zero for views narrower than the two insets together.
    const double width = std::max(0.0, view.width() - 2 * MemoView::InsetX);
    for (const QString &line : lines) {
        // Each line is clipped to the whole view, so text beyond the view's edges is cut off.
        DocItem text = itemOf(DocItem::Text, memo, QRectF(left, top, width, step), view);
        text.text = line;
        text.font = memo.font();
        text.color = memo.color();
        text.alignment = memo.alignment();
        content.items.append(text);
        // Each printed line is a whole stretch, so a page break never cuts through text.
        content.whole.append({top, top + step});
        top += step;
    }
}

void addPicture(Content &content, const PictureView &picture)
{
    if (picture.isEmpty())
        return;
    const QRectF view = picture.rect();
    // The item is drawn in the fitted rectangle but clipped to, and kept whole over, the full
    // view.
    DocItem item = itemOf(DocItem::Picture, picture, picture.placeIn(view), view);
    item.image = picture.picture();
    item.svg = picture.svg();
    content.items.append(item);
    content.whole.append({view.top(), view.bottom()});
}

void addLine(Content &content, const LineView &line)
{
    // The rule is always one unit thick; the view's height plays no part.
    const QRectF rule(line.rect().topLeft(), QSizeF(line.rect().width(), LineView::Thickness));
    DocItem item = itemOf(DocItem::Line, line, rule, rule);
    item.color = Qt::black;
    content.items.append(item);
    content.whole.append({rule.top(), rule.bottom()});
}

Content contentOf(const std::vector<std::unique_ptr<ReportView>> &views, const QDate &today)
{
    Content content;
    for (const auto &view : views) {
        switch (view->kind()) {
        case ReportView::Kind::Memo:
            addMemo(content, static_cast<const MemoView &>(*view), today);
            break;
        case ReportView::Kind::Picture:
            addPicture(content, static_cast<const PictureView &>(*view));
            break;
        case ReportView::Kind::Line:
            addLine(content, static_cast<const LineView &>(*view));
            break;
        }
    }
    return content;
}

// The furthest place down the band, not beyond `limit`, where a cut splits no whole stretch;
// `from` when there is none below it.
double cutBefore(const Content &content, double from, double limit)
{
    // Starts at the limit and, whenever a stretch straddles the cut, moves the cut up to that
    // stretch's top; passes repeat because a higher cut can land inside another stretch. Example:
    // stretches [10,22) and [20,32) with limit 30: the cut moves to 20, then to 10. Stretches
    // touching the cut within Epsilon do not count as straddling.
    double cut = limit;
    bool moved = true;
    while (moved && cut > from + Epsilon) {
        moved = false;
        for (const auto &[top, bottom] : content.whole) {
            if (top < cut - Epsilon && bottom > cut + Epsilon) {
                cut = top;
                moved = true;
            }
        }
    }
    return std::max(cut, from);
}

class Paginator
{
public:
    Paginator(const ReportPage &page, const QDate &today)
        : m_size(page.paperMm()), m_printable(page.printableMm()),
          m_pageViews(contentOf(page.views(), today))
    {
        // The printable area's top and bottom are kept in units; page views are laid out once and
        // copied onto each page.
        m_top = Units::fromMm(m_printable.top());
        m_bottom = Units::fromMm(m_printable.bottom());
        // A first page exists from the start, so pages() holds at least one page even with no
        // bands.
        startPage();
    }

    // Prints a band of `height` units, split over pages where allowed.
    void place(const Content &band, double height, bool split)
    {
        // How far into the band, in units, has already been printed.
        double from = 0;
        while (true) {
            const double room = m_bottom - m_y;
            if (height - from <= room + Epsilon) {
                put(band, from, height, height);
                return;
            }
            // A fresh page without room happens only when the printable area has no height; the
            // band is put anyway so the loop ends.
            if (room <= Epsilon) {
                // Full, or overrun by a band that no page could hold.
                if (!atTop()) {
                    startPage();
                    continue;
                }
                put(band, from, height, height);
                return;
            }
            // An unsplittable band gets a cut at its start, which sends it to the next page or, on
            // a fresh page, prints it whole.
            double cut = split ? cutBefore(band, from, from + room) : from;
            if (cut <= from + Epsilon) {
                if (!atTop()) {
                    startPage();
                    continue;
                }
                // Not even an empty page holds it whole: cut where the page ends.
                if (!split) {
                    put(band, from, height, height);
                    return;
                }
                // A splittable band whose first whole stretch is taller than the page is cut where
                // the page ends, through that stretch.
                cut = from + room;
            }
            put(band, from, cut, height);
            from = cut;
            startPage();
        }
    }

    QList<DocPage> pages() const { return m_pages; }

private:
    bool atTop() const { return m_y <= m_top + Epsilon; }

    void startPage()
    {
        DocPage page{m_size, {}};
        const QPointF origin(Units::fromMm(m_printable.left()), m_top);
        // Each page gets its own copy of the page views, moved from the printable area's corner
        // into millimetres on the paper.
        for (DocItem item : m_pageViews.items) {
            item.rectMm = toMm(item.rectMm.translated(origin));
            item.clipMm = toMm(item.clipMm.translated(origin));
            page.items.append(item);
        }
        m_pages.append(page);
        m_y = m_top;
    }

    // Puts the band's stretch [from, to) at the current place and moves below it. The first
    // stretch also takes whatever lies above the band, the last whatever lies below.
    void put(const Content &band, double from, double to, double height)
    {
        // The first part reaches up without limit, so items above the band's top go with it; the
        // last part likewise takes items below its bottom.
        const double stripTop = from <= Epsilon ? -Far : from;
        const double stripBottom = to >= height - Epsilon ? Far : to;
        const QRectF strip(-Far, stripTop, 2 * Far, stripBottom - stripTop);
        // Moves band position `from` to the current place: a part [100,180) put at 50 gets a shift
        // of -50, so a line at 120 lands at 70.
        const QPointF shift(Units::fromMm(m_printable.left()), m_y - from);
        DocPage &page = m_pages.last();
        for (DocItem item : band.items) {
            // Fills are trimmed to the part, so a background is split across pages with the band.
            if (item.kind == DocItem::Fill) {
                item.rectMm = item.rectMm.intersected(strip);
                if (item.rectMm.isEmpty())
                    continue;
            } else if (item.rectMm.top() < stripTop || item.rectMm.top() >= stripBottom) {
                continue;
            }
            item.clipMm = item.clipMm.intersected(strip);
            item.rectMm = toMm(item.rectMm.translated(shift));
            item.clipMm = toMm(item.clipMm.translated(shift));
            page.items.append(item);
        }
        // The place advances by the part's height, not by how far its items reach.
        m_y += to - from;
    }

    QSizeF m_size;
    QRectF m_printable;
    Content m_pageViews;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    QList<DocPage> m_pages;
};

} // namespace

namespace ReportLayout {

ReportDocument prepare(const ReportPage &page, const QDate &today)
{
    Paginator paginator(page, today);
    for (const auto &band : page.bands()) {
        // The content is built once per band, so every row of a master-data band prints the same
        // items.
        const Content content = contentOf(band->views(), today);
        // A master-data band with a row count of zero or less prints nothing.
        const int times = band->kind() == ReportBand::Kind::MasterData ? band->rowCount() : 1;
        for (int row = 0; row < times; ++row)
            paginator.place(content, band->height(), band->allowsSplit());
    }
    // The result has an empty name and default preview options.
    return {QString(), paginator.pages(), {}};
}

QFont layoutFont(const QFont &font)
{
    // The font resolved for the 96 dpi layout device, so its sizes measure as the layout measures
    // them.
    return QFont(font, layoutDevice());
}

double lineHeight(const QFont &font)
{
    // The distance from one printed line to the next, in units.
    return QFontMetricsF(font, layoutDevice()).lineSpacing();
}

QStringList printedLines(const MemoView &memo, const QDate &today)
{
    QStringList lines = memo.lines();
    if (memo.expressions()) {
        // Only the date is an expression: whatever else is in brackets is the user's text.
        const QString date = Formats::shortDate(today);
        for (QString &line : lines)
            line.replace(QStringLiteral("[DATE]"), date);
    }
    const double width = memo.rect().width() - 2 * MemoView::InsetX;
    // Without word wrap, or without any width for text, the lines come back as given apart from
    // the date.
    if (!memo.wordWrap() || width <= 0)
        return lines;

    QStringList wrapped;
    QTextOption option;
    // Breaks at word boundaries, and inside a word only when the word alone is wider than the
    // line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Design metrics keep the widths free of screen hinting, so breaks do not depend on the
    // device.
    option.setUseDesignMetrics(true);
    for (const QString &line : std::as_const(lines)) {
        QTextLayout layout(line, memo.font(), layoutDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            QString text = line.mid(row.textStart(), row.textLength());
            // The blank where a line was broken belongs to neither line.
            if (row.textStart() + row.textLength() < line.size()) {
                while (!text.isEmpty() && text.back().isSpace())
                    text.chop(1);
            }
            wrapped.append(text);
        }
        layout.endLayout();
        // An empty source line that produced no row still gets one empty line, so blank lines keep
        // their place.
        if (line.isEmpty() && layout.lineCount() == 0)
            wrapped.append(QString());
    }
    return wrapped;
}

} // namespace ReportLayout
