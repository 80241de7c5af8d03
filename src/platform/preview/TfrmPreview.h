#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDialog>

class PreviewPages;
class PrintService;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

// The print preview: the document's pages in a scroll area, with only the toolbar buttons
// that the document's template allows. Shown maximised, at the template's zoom.
class TfrmPreview : public QDialog
{
    Q_OBJECT

public:
    TfrmPreview(const ReportDocument &document, PrintService &printer, QWidget *parent = nullptr);
    ~TfrmPreview() override;

    // The page most in view, from 0.
    int currentPage() const;
    // Zoom in percent; 0 while the page width decides it.
    int zoomPercent() const { return m_zoomPercent; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &text, const QString &icon);
    void buildToolbar(QWidget *toolbar);
    void chooseZoom(int index);
    void applyZoom();
    void printDocument();
    void setFullScreen(bool on);
    void showPageNumber();

    ReportDocument m_document;
    PrintService &m_printer;
    QScrollArea *m_scroll = nullptr;
    PreviewPages *m_pages = nullptr;
    QComboBox *m_cmbZoom = nullptr;
    QToolButton *m_btnSchermoIntero = nullptr;
    QLabel *m_lblPagina = nullptr;
    int m_zoomPercent = 100;
};
