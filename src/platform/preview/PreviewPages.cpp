/*
 * Lays out a document's pages in one horizontally centred column on a grey desk and paints each
 * with a shadow. Every geometry query (pageSize, pageRect, pageAt, sizeHint) is worked out again
 * from the page sizes and the current scale, with Margin around the column and Gap between pages.
 * Page images are rendered on first sight into m_rendered, at the current scale and device pixel
 * ratio. They are all discarded when the scale changes, and pruned when the cache holds more than
 * the pages just painted plus two.
 */
#include "platform/preview/PreviewPages.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor Desk(0x7D, 0x83, 0x8A);
// Rendered pages kept beyond those on screen.
constexpr int KeptPages = 2;

} // namespace

PreviewPages::PreviewPages(const ReportDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("pagPagine"));
    setAutoFillBackground(false);
    // The paint event fills its whole rectangle with the desk colour, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(sizeHint());
}

void PreviewPages::setScale(double pixelsPerMm)
{
    // Setting the same scale again keeps the rendered pages and the layout.
    if (qFuzzyCompare(pixelsPerMm, m_scale))
        return;
    m_scale = pixelsPerMm;
    // Images rendered at the old scale would be the wrong size, so all of them are dropped.
    m_rendered.clear();
    // The scroll area gives the desk at least this size, and more when its window is wider.
    setMinimumSize(sizeHint());
    update();
}

double PreviewPages::widestPageMm() const
{
    double widest = 0;
    for (const DocPage &page : m_document.pages)
        widest = std::max(widest, page.sizeMm.width());
    return widest;
}

QSize PreviewPages::pageSize(int index) const
{
    const QSizeF mm = m_document.pages.at(index).sizeMm;
    return QSize(qRound(mm.width() * m_scale), qRound(mm.height() * m_scale));
}

QSize PreviewPages::sizeHint() const
{
    int height = Margin;
    for (int index = 0; index < m_document.pages.size(); ++index)
        height += pageSize(index).height() + Gap;
    // The width is the widest page plus two margins. The height is Margin, then each page plus
    // Gap, with the last Gap swapped for the bottom Margin. Example: pages 100 and 120 high give
    // 24 + 120 + 140 − 20 + 24 = 288.
    return QSize(qRound(widestPageMm() * m_scale) + 2 * Margin, height - Gap + Margin);
}

QRect PreviewPages::pageRect(int index) const
{
    int top = Margin;
    for (int before = 0; before < index; ++before)
        top += pageSize(before).height() + Gap;
    const QSize size = pageSize(index);
    // Pages are centred in the widget's actual width, which can be larger than sizeHint.
    return QRect(QPoint((width() - size.width()) / 2, top), size);
}

int PreviewPages::pageAt(int y) const
{
    int top = Margin;
    for (int index = 0; index < m_document.pages.size(); ++index) {
        top += pageSize(index).height() + Gap;
        // A row in the gap below a page still counts as that page; with pages 100 high, rows 0 to
        // 143 give page 0.
        if (y < top)
            return index;
    }
    // Rows past the last page give the last page. With no pages at all the result is 0.
    return std::max(0, int(m_document.pages.size()) - 1);
}

QImage PreviewPages::renderPage(int index) const
{
    const double ratio = devicePixelRatioF();
    const QSize logical = pageSize(index);
    // The image is sized in device pixels and tagged with the ratio, so it draws at its logical
    // size but stays sharp on high-density screens.
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, m_document.pages.at(index), QRectF(QPointF(0, 0), QSizeF(logical)));
    return image;
}

void PreviewPages::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Desk);
    QList<int> shown;
    for (int index = 0; index < m_document.pages.size(); ++index) {
        const QRect page = pageRect(index);
        // The shadow reaches a few pixels beyond the sheet.
        if (!page.adjusted(-2, -2, 8, 8).intersects(event->rect()))
            continue;
        shown.append(index);
        // Seven faint layers, each grown by half its spread up and left and by its full spread
        // down and right, build up a shadow that is darkest near the sheet and offset (2, 3)
        // towards the lower right.
        for (int spread = 7; spread >= 1; --spread)
            painter.fillRect(
                page.translated(2, 3).adjusted(-spread / 2, -spread / 2, spread, spread),
                QColor(0, 0, 0, 9));
        // A one-pixel darker outline just outside the sheet.
        painter.fillRect(page.adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 60));
        auto rendered = m_rendered.find(index);
        if (rendered == m_rendered.end())
            rendered = m_rendered.insert(index, renderPage(index));
        painter.drawImage(page.topLeft(), rendered.value());
    }
    // Pages long out of sight give their memory back.
    if (m_rendered.size() > shown.size() + KeptPages) {
        // Pruning keeps only the pages painted in this event, including the two spare ones, so the
        // cache shrinks back to what is being shown.
        for (auto it = m_rendered.begin(); it != m_rendered.end();) {
            if (shown.contains(it.key()))
                ++it;
            else
                it = m_rendered.erase(it);
        }
    }
}
