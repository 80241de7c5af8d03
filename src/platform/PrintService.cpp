/*
 * Turns the print dialog's settings into the exact list of page indices to draw, and sends the
 * document to the printer. print() sets the orientation from the first page's shape and runs the
 * dialog limited to the document's pages. It then reads the printer back through choiceOf, expands
 * that choice with pagesToPrint and hands the list to drawDocument. preview() opens the modal
 * preview window, which is given this service so its own print button comes back to print().
 */
#include "platform/PrintService.h"

#include "platform/preview/TfrmPreview.h"

#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

PrintService::~PrintService() = default;

// Example with 3 pages, Range::Pages {3, 1, 5}, lastPageFirst and 2 copies. Page 5 is dropped,
// leaving [2, 0], which reverses to [0, 2]. Collated this gives [0, 2, 0, 2]; uncollated, [0, 0,
// 2, 2].
QList<int> PrintService::pagesToPrint(int pageCount, int currentPage, const Choice &choice)
{
    QList<int> once;
    switch (choice.range) {
    case Choice::Range::All:
        for (int index = 0; index < pageCount; ++index)
            once.append(index);
        break;
    case Choice::Range::Current:
        if (currentPage >= 0 && currentPage < pageCount)
            once.append(currentPage);
        break;
    case Choice::Range::Pages:
        for (int number : choice.pages) {
            // Numbers outside 1..pageCount are skipped. Duplicates are kept, so a page listed
            // twice prints twice.
            if (number >= 1 && number <= pageCount)
                once.append(number - 1);
        }
        break;
    }
    // The reversal happens before copies are expanded, so each collated set runs backwards.
    if (choice.lastPageFirst)
        std::reverse(once.begin(), once.end());
    QList<int> result;
    // A copy count of zero or below still prints everything once.
    const int copies = std::max(1, choice.copies);
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy)
            result.append(once);
    } else {
        for (int index : std::as_const(once))
            result.append(QList<int>(copies, index));
    }
    return result;
}

namespace {

PrintService::Choice choiceOf(const QPrinter &printer)
{
    PrintService::Choice choice;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        choice.range = PrintService::Choice::Range::Current;
        break;
    case QPrinter::PageRange:
        choice.range = PrintService::Choice::Range::Pages;
        for (const QPageRanges::Range &range : printer.pageRanges().toRangeList()) {
            // Each range is inclusive: "2-4" gives 2, 3 and 4.
            for (int number = range.from; number <= range.to; ++number)
                choice.pages.append(number);
        }
        break;
    case QPrinter::AllPages:
    // A selection is printed as all pages.
    case QPrinter::Selection:
        break;
    }
    // A printer that makes copies itself gets each page once.
    choice.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    // Collation only shapes the list when copies is above one.
    choice.collate = printer.collateCopies();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choice;
}

} // namespace

bool QtPrintService::print(QWidget *parent, const ReportDocument &document, int currentPage)
{
    // An empty document reports false without opening the dialog.
    if (document.pages.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.name);
    const QSizeF first = document.pages.first().sizeMm;
    // The orientation is set before the dialog opens, so the dialog starts with the orientation of
    // the first page.
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgStampa"));
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only accepts page numbers from 1 to the page count.
    dialog.setMinMax(1, int(document.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QList<int> pages =
        pagesToPrint(int(document.pages.size()), currentPage, choiceOf(printer));
    // A choice that leaves no page, such as a current page out of range, draws nothing and reports
    // false.
    return !pages.isEmpty() && drawDocument(document, printer, pages);
}

void QtPrintService::preview(QWidget *parent, const ReportDocument &document)
{
    // exec() blocks until the preview window is closed.
    TfrmPreview window(document, *this, parent);
    window.exec();
}
