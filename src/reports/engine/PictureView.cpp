/*
 * Holds either a raster image or SVG text, each setter clearing the other, and works out where the
 * picture sits inside a view with its proportions kept.
 */
#include "reports/engine/PictureView.h"

#include <QSvgRenderer>

void PictureView::setPicture(const QImage &picture)
{
    // A deep copy: the caller's image may wrap a buffer that it goes on changing.
    m_image = picture.copy();
    m_svg.clear();
}

void PictureView::setSvg(const QByteArray &svg)
{
    m_svg = svg;
    m_image = QImage();
}

QSizeF PictureView::naturalSize() const
{
    if (!m_image.isNull())
        return m_image.size();
    if (!m_svg.isEmpty()) {
        QSvgRenderer renderer(m_svg);
        return renderer.viewBoxF().size();
    }
    return {};
}

QRectF PictureView::placeIn(const QRectF &view) const
{
    const QSizeF natural = naturalSize();
    // With nothing to measure the picture takes the whole view.
    if (natural.isEmpty())
        return view;
    // Example: a 200×100 picture in a 50×50 view becomes 50×25; uncentred it stays at the view's
    // top-left corner.
    const QSizeF fitted = natural.scaled(view.size(), Qt::KeepAspectRatio);
    QRectF placed(view.topLeft(), fitted);
    if (m_centered)
        placed.moveCenter(view.center());
    return placed;
}
