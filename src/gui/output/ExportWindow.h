#pragma once

#include "core/help/GuideTexts.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class AppContext;
class ExportGridModel;
class QLabel;
class QTableView;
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

    QTableView *grdRecords() const { return m_grid; }
    QLabel *panInfo() const { return m_panInfo; }
    // Where the export goes: the program folder and the archive's file name.
    QString exportPath() const;
    // Whether the grid holds the archive (it is filled right after the window's first paint).
    bool filled() const { return m_filled; }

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
    QTableView *m_grid = nullptr;
    ExportGridModel *m_model = nullptr;
    QLabel *m_panInfo = nullptr;
    bool m_filled = false;
};
