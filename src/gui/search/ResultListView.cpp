/*
 * Keeps the result lines in a flat list model whose display turns control characters into blanks,
 * and shows them in a single-selection, read-only view whose delegate stretches every row to a set
 * width so long lines scroll sideways; a double click on the view, on a row or not, raises a
 * signal.
 */
#include "gui/search/ResultListView.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

void ResultLinesModel::setLines(QStringList lines)
{
    // The reset makes attached views drop and re-read all rows at once.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int ResultLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ResultLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole)
        return shown(m_lines[index.row()]);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    return {};
}

QString ResultLinesModel::shown(const QString &line)
{
    QString one = line;
    for (QChar &ch : one) {
        // Codes below 32, such as a tab or a line break, become one blank each, so the shown text
        // keeps the length of the stored one.
        if (ch.unicode() < 32)
            ch = u' ';
    }
    return one;
}

// Rows as wide as asked, however short their text.
class ResultListView::WideRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int width = 0;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        // With width 1600 and a text 300 pixels wide, the row asks for 1600; a longer text keeps
        // its own width.
        return {qMax(text.width(), width), text.height()};
    }
};

ResultListView::ResultListView(QWidget *parent)
    : QListView(parent), m_model(new ResultLinesModel(this)), m_delegate(new WideRows(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Every row has the same height: the view measures one, not fifty thousand.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int ResultListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ResultListView::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ResultListView::setItemWidth(int width)
{
    m_delegate->width = width;
    // The view asks each row's size again on its next layout.
    scheduleDelayedItemsLayout();
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedAnywhere();
}
