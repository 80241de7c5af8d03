#pragma once

#include "reports/engine/ReportDocument.h"

#include <QHash>
#include <QImage>
#include <QWidget>

// The pages of a document one under another on a grey desk, each with a soft shadow. Pages
// are rendered at the zoom's resolution when they first come into view.
class PreviewPages : public QWidget
{
    Q_OBJECT

public:
    PreviewPages(const ReportDocument &document, QWidget *parent = nullptr);

    // Screen pixels per millimetre of paper.
    double scale() const { return m_scale; }
    void setScale(double pixelsPerMm);
    // The widest page's width, in millimetres.
    double widestPageMm() const;
    // Room kept around the pages, in pixels.
    static constexpr int Margin = 24;
    static constexpr int Gap = 20;

    QRect pageRect(int index) const;
    // The page under the widget's row `y`, or the nearest one.
    int pageAt(int y) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage renderPage(int index) const;
    QSize pageSize(int index) const;

    const ReportDocument &m_document;
    double m_scale = 96 / 25.4;
    QHash<int, QImage> m_rendered;
};
