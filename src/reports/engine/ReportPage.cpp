#include "reports/engine/ReportPage.h"

#include <algorithm>

ReportPage::ReportPage(const QString &name) : m_name(name) {}

QSizeF ReportPage::paperMm() const
{
    // Whichever way round the paper was written, the orientation decides the long side.
    const double shortSide = std::min(m_paper.width(), m_paper.height());
    const double longSide = std::max(m_paper.width(), m_paper.height());
    return m_orientation == Orientation::Portrait ? QSizeF(shortSide, longSide)
                                                  : QSizeF(longSide, shortSide);
}

QRectF ReportPage::printableMm() const
{
    return QRectF(QPointF(0, 0), paperMm()).marginsRemoved(m_margins);
}
