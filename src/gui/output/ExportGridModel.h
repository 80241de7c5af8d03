#pragma once

#include "core/export/ExportGrid.h"

#include <QAbstractTableModel>

// The export grid as a table model: cells decoded when the view asks for them, edits kept in
// the grid (never in the archive), headers and read-only columns from the archive's table.
class ExportGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ExportGridModel(const ExportTable &table, QObject *parent);

    const ExportGrid &grid() const { return m_grid; }
    // Reads the archive into the grid; on IoError the cards read so far are shown.
    void load(const QString &archivePath);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ExportGrid m_grid;
};
