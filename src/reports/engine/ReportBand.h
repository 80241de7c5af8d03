#pragma once

#include "reports/engine/ReportView.h"

#include <QString>

#include <memory>
#include <vector>

// A horizontal strip of the report page holding views. Bands are stacked from the top
// margin in their order, each directly below the one before.
class ReportBand
{
public:
    // The title prints once at the top of the first page, the master data rowCount times,
    // the footer once after the last master data.
    enum class Kind { Title, MasterData, Footer };

    ReportBand(const QString &name, Kind kind, double height, double width);

    QString name() const { return m_name; }
    Kind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double units) { m_height = units; }
    double width() const { return m_width; }
    int rowCount() const { return m_rowCount; }
    void setRowCount(int rows) { m_rowCount = rows; }
    // A band allowed to split prints what fits and goes on at the top of the next page.
    bool allowsSplit() const { return m_split; }
    void setAllowsSplit(bool split) { m_split = split; }

    void addView(std::unique_ptr<ReportView> view) { m_views.push_back(std::move(view)); }
    const std::vector<std::unique_ptr<ReportView>> &views() const { return m_views; }

private:
    QString m_name;
    Kind m_kind;
    double m_height;
    double m_width;
    int m_rowCount = 1;
    bool m_split = false;
    std::vector<std::unique_ptr<ReportView>> m_views;
};
