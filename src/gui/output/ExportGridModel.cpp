/*
 * Presents an ExportGrid to Qt views as a flat table. A valid parent has no rows and no columns.
 * Cell text is read from the grid for the display and edit roles. Edits are written back with
 * setText and announced with dataChanged. A cell is editable unless its column is marked
 * read-only. Horizontal headers come from the ExportTable columns. load wraps the grid's load in a
 * model reset.
 */
#include "gui/output/ExportGridModel.h"

#include "core/export/ExportTable.h"

#include <QScopeGuard>

ExportGridModel::ExportGridModel(const ExportTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_grid(table)
{
}

void ExportGridModel::load(const QString &archivePath)
{
    beginResetModel();
    // The guard runs endResetModel even when m_grid.load throws, so begin and end stay paired and
    // the view shows whatever rows were read.
    const auto shown = qScopeGuard([this] { endResetModel(); });
    m_grid.load(archivePath);
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid.rowCount());
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_grid.text(index.row(), index.column());
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Goes through flags, so cells in read-only columns refuse edits from any caller, not only
    // from the view.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_grid.setText(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The index is checked first, so an invalid index never reaches the column lookup.
    if (!index.isValid() || m_grid.table().columns[index.column()].readOnly)
        return flags;
    return flags | Qt::ItemIsEditable;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns are left to the base class. UserRole
    // returns the column's name instead of its header text.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ExportColumn &column = m_grid.table().columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.header;
    case Qt::UserRole:
        return column.name;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}
