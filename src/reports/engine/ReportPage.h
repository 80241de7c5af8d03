#pragma once

#include "reports/engine/ReportBand.h"
#include "reports/engine/ReportView.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

// A page of a template: paper, orientation and margins in millimetres, its bands and the
// views placed directly on it (drawn on every page, beneath the bands).
class ReportPage
{
public:
    enum class Orientation { Portrait, Landscape };

    explicit ReportPage(const QString &name = QString());

    QString name() const { return m_name; }

    // The paper as held in portrait; paperMm() turns it to the orientation.
    void setPaperMm(const QSizeF &paper) { m_paper = paper; }
    QSizeF paperMm() const;
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    Orientation orientation() const { return m_orientation; }
    void setMarginsMm(const QMarginsF &margins) { m_margins = margins; }
    QMarginsF marginsMm() const { return m_margins; }
    // The paper less its margins, in millimetres from the paper's top-left corner.
    QRectF printableMm() const;

    void addBand(std::unique_ptr<ReportBand> band) { m_bands.push_back(std::move(band)); }
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }
    void addView(std::unique_ptr<ReportView> view) { m_views.push_back(std::move(view)); }
    const std::vector<std::unique_ptr<ReportView>> &views() const { return m_views; }

private:
    QString m_name;
    QSizeF m_paper{210, 297};
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportView>> m_views;
};
