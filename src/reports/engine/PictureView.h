#pragma once

#include "reports/engine/ReportView.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// A picture scaled to fit its view, proportions kept: either SVG drawn as a vector, or an
// image that the program sets while it fills the report.
class PictureView : public ReportView
{
public:
    using ReportView::ReportView;

    Kind kind() const override { return Kind::Picture; }

    // Replaces whatever the view showed; a null image leaves it empty.
    void setPicture(const QImage &picture);
    QImage picture() const { return m_image; }
    void setSvg(const QByteArray &svg);
    QByteArray svg() const { return m_svg; }
    bool isEmpty() const { return m_image.isNull() && m_svg.isEmpty(); }

    // Centred in the view, or at its top-left corner.
    bool isCentered() const { return m_centered; }
    void setCentered(bool centered) { m_centered = centered; }

    // Where the picture goes inside `view`, in the same coordinates.
    QRectF placeIn(const QRectF &view) const;

private:
    QSizeF naturalSize() const;

    QImage m_image;
    QByteArray m_svg;
    bool m_centered = false;
};
