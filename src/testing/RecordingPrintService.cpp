/*
 * Records print and preview calls. print takes the next scripted answer, confirming when none
 * remain, and writes the PDF only for confirmed prints.
 */
#include "testing/RecordingPrintService.h"

bool RecordingPrintService::print(QWidget *, const ReportDocument &document, int currentPage)
{
    const bool confirmed = m_answers.isEmpty() || m_answers.takeFirst();
    m_printRequests.append({document, currentPage, confirmed});
    if (confirmed && !m_pdfPath.isEmpty())
        return writePdf(document, m_pdfPath);
    return confirmed;
}

void RecordingPrintService::preview(QWidget *, const ReportDocument &document)
{
    m_previews.append(document);
}
