#pragma once

#include "core/help/GuideTexts.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class AppContext;
class QLabel;
class QTableWidget;
struct ExportTable;

// The window that shows a whole archive in a grid and writes the grid to a worksheet file in
// the program folder. The two archives differ only in their table, caption and guide topic.
class ExportWindow : public QDialog
{
    Q_OBJECT

public:
    static const QString ExportQuestion;
    static const QString OpenQuestion;
    static const QString ExportFailure;
    static const QString ReadyText;

    QTableWidget *grdRecords() const { return m_grid; }
    QLabel *panInfo() const { return m_panInfo; }
    // Where the export goes: the program folder and the archive's file name.
    QString exportPath() const;
    // The grid's texts as they stand, row by row.
    QList<QStringList> gridRows() const;

protected:
    ExportWindow(AppContext &context, QWidget *owner, const ExportTable &table,
                 const QString &objectName, const QString &caption, GuideTexts::Topic topic);

    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    void fillGrid();
    bool writeFile() const;
    void cmdEsportaClick();
    void cmdGuidaClick();

    AppContext &m_context;
    const ExportTable &m_table;
    GuideTexts::Topic m_topic;
    QTableWidget *m_grid = nullptr;
    QLabel *m_panInfo = nullptr;
    bool m_filled = false;
};
