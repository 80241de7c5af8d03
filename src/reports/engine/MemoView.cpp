/*
 * Keeps a memo's text as separate lines, with Arial 10 pt as the starting font.
 */
#include "reports/engine/MemoView.h"

#include <QRegularExpression>

MemoView::MemoView(const QString &name, const QRectF &rect) : ReportView(name, rect)
{
    m_font.setFamily(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
}

void MemoView::setText(const QString &text)
{
    static const QRegularExpression Breaks(QStringLiteral("\r\n|\n|\r"));
    // Empty text gives no lines at all rather than one empty line.
    m_lines = text.isEmpty() ? QStringList() : text.split(Breaks);
}

QString MemoView::text() const
{
    return m_lines.join(u'\n');
}
