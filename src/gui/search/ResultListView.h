#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

// The result lines as a list model: the texts stay as the cards hold them (for printing and
// for finding the card again); only their display puts each card on one row.
class ResultLinesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &lines() const { return m_lines; }
    void setLines(QStringList lines);
    void clear() { setLines({}); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // A line as the list shows it: each control character (a line break pasted into a field)
    // becomes one blank, so the card keeps one row and its columns.
    static QString shown(const QString &line);

private:
    QStringList m_lines;
};

// The list box of the result windows: uniform rows over the model, a chosen item width so that
// long lines scroll sideways, and a double click anywhere in it, on a line or below the lines.
class ResultListView : public QListView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget *parent);

    ResultLinesModel *lines() const { return m_model; }
    // The selected row, -1 when no line is selected (the current row may still be set).
    int selectedRow() const;
    void selectRow(int row);
    // The width each row takes, in pixels; a wider one than the view scrolls sideways.
    void setItemWidth(int width);

signals:
    void doubleClickedAnywhere();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ResultLinesModel *m_model;
    class WideRows;
    WideRows *m_delegate;
};
