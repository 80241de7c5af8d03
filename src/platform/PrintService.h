#pragma once

#include "reports/engine/ReportDocument.h"

#include <QList>

class QWidget;

// Printing and previewing prepared reports, behind an interface so that tests can answer the
// print dialog.
class PrintService
{
public:
    virtual ~PrintService();

    // Asks for printer, pages, copies and collation, then prints. A cancel prints nothing
    // and reports nothing. `currentPage` is the page the user is looking at, for "current
    // page". True when the document went to the printer.
    virtual bool print(QWidget *parent, const ReportDocument &document, int currentPage = 0) = 0;
    // The preview window over `parent`, maximised and modal; returns when it is closed.
    virtual void preview(QWidget *parent, const ReportDocument &document) = 0;

    // What the print dialog asked for.
    struct Choice
    {
        enum class Range { All, Current, Pages } range = Range::All;
        QList<int> pages; // 1-based, for Range::Pages
        int copies = 1;
        bool collate = true;
        bool lastPageFirst = false;
    };
    // The page indices to draw, in order. `copies` above one repeats them here only when the
    // printer cannot make copies itself, which `choice.copies` then says.
    static QList<int> pagesToPrint(int pageCount, int currentPage, const Choice &choice);
};

// The system's print dialog and the program's preview window.
class QtPrintService : public PrintService
{
public:
    bool print(QWidget *parent, const ReportDocument &document, int currentPage = 0) override;
    void preview(QWidget *parent, const ReportDocument &document) override;
};
