#pragma once

#include "reports/engine/Units.h"

#include <QRectF>
#include <QString>

// Something drawn by a report: a memo, a picture or a line. Its rectangle is in layout units,
// relative to its band's top-left corner, or to the printable area's when it sits directly on
// the page.
class ReportView
{
public:
    enum class Kind { Memo, Picture, Line };

    ReportView(const QString &name, const QRectF &rect) : m_name(name), m_rect(rect) {}
    virtual ~ReportView() = default;
    ReportView(const ReportView &) = delete;
    ReportView &operator=(const ReportView &) = delete;

    virtual Kind kind() const = 0;

    QString name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }
    double height() const { return m_rect.height(); }
    void setHeight(double units) { m_rect.setHeight(units); }

private:
    QString m_name;
    QRectF m_rect;
};
