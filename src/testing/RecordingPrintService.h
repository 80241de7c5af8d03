#pragma once

#include "platform/PrintService.h"

#include <QList>
#include <QString>

// Keeps every document handed over for printing or previewing. The print dialog's answers come
// from a script, confirm when none is left; a confirmed print can also be written as a PDF.
class RecordingPrintService : public PrintService
{
public:
    struct PrintRequest
    {
        ReportDocument document;
        int currentPage;
        bool confirmed;
    };

    // The next print dialog is confirmed (true) or cancelled (false).
    void answer(bool confirm) { m_answers.append(confirm); }
    bool allUsed() const { return m_answers.isEmpty(); }
    // Every confirmed print is written to `path` as well; an empty path stops it.
    void writePrintsTo(const QString &path) { m_pdfPath = path; }

    const QList<PrintRequest> &printRequests() const { return m_printRequests; }
    const QList<ReportDocument> &previews() const { return m_previews; }

    bool print(QWidget *parent, const ReportDocument &document, int currentPage = 0) override;
    void preview(QWidget *parent, const ReportDocument &document) override;

private:
    QList<bool> m_answers;
    QString m_pdfPath;
    QList<PrintRequest> m_printRequests;
    QList<ReportDocument> m_previews;
};
