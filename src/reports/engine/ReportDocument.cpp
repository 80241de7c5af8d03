/*
 * Draws prepared pages onto a painter or a paged device, scaling the items' millimetre positions
 * to the target, and writes whole documents as PDF files. drawPage maps each item into a target
 * rectangle; drawDocument chooses the pages, gives each sheet its paper and draws it over the full
 * sheet; writePdf runs drawDocument on a PDF writer over a file that is committed only when
 * drawing succeeded.
 */
#include "reports/engine/ReportDocument.h"

#include "core/files/WholeFileWriter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

namespace {

// Resolution of written PDF files: fine enough that rounding never shows.
constexpr int PdfResolution = 1200;
constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

QPageLayout layoutFor(const DocPage &page)
{
    const QSizeF size = page.sizeMm;
    const bool landscape = size.width() > size.height();
    // QPageSize is given the portrait dimensions and the orientation says landscape, so a 297×210
    // mm page becomes 210×297 mm paper turned sideways.
    const QPageSize paper(landscape ? size.transposed() : size, QPageSize::Millimeter);
    // Zero margins, because item positions already include the margins and must reach the paper's
    // edges.
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// The whole sheet in the painter's coordinates, which start where the device's margins end.
QRectF sheetOn(const QPagedPaintDevice &device)
{
    const QPageLayout layout = device.pageLayout();
    // The layout's rectangles are in points; this converts them to the painter's pixels.
    const double perPoint = device.logicalDpiX() / PointsPerInch;
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // With device margins the sheet starts at negative coordinates: a 10 pt left margin at 72 dpi
    // gives x = -10.
    return QRectF((full.left() - paint.left()) * perPoint, (full.top() - paint.top()) * perPoint,
                  full.width() * perPoint, full.height() * perPoint);
}

void drawItem(QPainter &painter, const DocItem &item, const QRectF &place, double pxPerMm)
{
    switch (item.kind) {
    case DocItem::Fill:
    // A line is a thin filled rectangle, so it shares the fill path.
    case DocItem::Line:
        painter.fillRect(place, item.color);
        break;
    case DocItem::Text: {
        // The painter turns points into pixels at the device's own resolution; scale the
        // size so the text comes out as large as the page is drawn.
        QFont font = item.font;
        const double dpi = painter.device()->logicalDpiY();
        // Example: a 10 pt font on a preview drawn at 2 px/mm on a 96 dpi screen becomes 10 × 2 ×
        // 25.4 / 96 ≈ 5.3 pt, so it is as tall on the page as 10 pt on paper.
        font.setPointSizeF(item.font.pointSizeF() * pxPerMm * MmPerInch / dpi);
        painter.setFont(font);
        painter.setPen(item.color);
        // Single-line drawing ignores any break in the text; each item is already one printed
        // line.
        painter.drawText(place, int(item.alignment | Qt::AlignTop | Qt::TextSingleLine), item.text);
        break;
    }
    case DocItem::Picture:
        if (!item.image.isNull()) {
            painter.drawImage(place, item.image);
        } else {
            QSvgRenderer renderer(item.svg);
            renderer.render(&painter, place);
        }
        break;
    }
}

} // namespace

void drawPage(QPainter &painter, const DocPage &page, const QRectF &target)
{
    if (page.sizeMm.isEmpty())
        return;
    // Separate horizontal and vertical scales, so a target of other proportions stretches the page
    // rather than leaving a border.
    const double kx = target.width() / page.sizeMm.width();
    const double ky = target.height() / page.sizeMm.height();
    const auto place = [&](const QRectF &mm) {
        return QRectF(target.left() + mm.left() * kx, target.top() + mm.top() * ky, mm.width() * kx,
                      mm.height() * ky);
    };
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const DocItem &item : page.items) {
        painter.save();
        // Intersecting keeps any clip the caller already set, and the painter is restored after
        // each item so clips never accumulate.
        painter.setClipRect(place(item.clipMm), Qt::IntersectClip);
        // The vertical scale serves as pixels per millimetre for sizing text.
        drawItem(painter, item, place(item.rectMm), ky);
        painter.restore();
    }
    painter.restore();
}

bool drawDocument(const ReportDocument &document, QPagedPaintDevice &device,
                  const QList<int> &pages)
{
    QList<int> order;
    // An empty list gives every page in order; otherwise the listed indexes are used in the order
    // given, out-of-range ones skipped and repeated ones printed again.
    for (int index = 0; index < document.pages.size(); ++index) {
        if (pages.isEmpty())
            order.append(index);
    }
    for (int index : pages) {
        if (index >= 0 && index < document.pages.size())
            order.append(index);
    }
    if (order.isEmpty())
        return false;

    // The first sheet's paper must be set before the painter begins, since later layouts only take
    // effect at newPage.
    device.setPageLayout(layoutFor(document.pages.at(order.first())));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const DocPage &page = document.pages.at(order.at(i));
        if (i > 0) {
            // Set before newPage so the new sheet already has this page's paper.
            device.setPageLayout(layoutFor(page));
            if (!device.newPage())
                return false;
        }
        drawPage(painter, page, sheetOn(device));
    }
    return painter.end();
}

bool writePdf(const ReportDocument &document, const QString &path, QString *reason)
{
    WholeFileWriter file(path);
    bool drawn = false;
    if (file.open()) {
        QPdfWriter writer(file.device());
        writer.setResolution(PdfResolution);
        writer.setTitle(document.name);
        writer.setCreator(QStringLiteral("Zafferina 3.0"));
        // Pages are drawn into the writer's device; the file is committed only when every page was
        // drawn.
        drawn = drawDocument(document, writer);
    }
    if (drawn && file.commit())
        return true;
    if (reason)
        *reason = file.failed() ? file.reason() : QStringLiteral("impossibile disegnare le pagine");
    return false;
}
