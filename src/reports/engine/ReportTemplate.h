#pragma once

#include "reports/engine/LineView.h"
#include "reports/engine/MemoView.h"
#include "reports/engine/PictureView.h"
#include "reports/engine/ReportBand.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportPage.h"
#include "reports/engine/Units.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

// A report's layout, loaded from a template file and filled in by the program before it is
// prepared. Page 0 is the data page, which holds nothing and never prints; page 1 is the
// report page.
class ReportTemplate
{
public:
    ReportTemplate();
    ReportTemplate(ReportTemplate &&) noexcept;
    ReportTemplate &operator=(ReportTemplate &&) noexcept;
    ~ReportTemplate();

    // Reads a template file (a path or a resource such as ":/reports/scheda.json"). Throws
    // std::runtime_error naming the file and the fault when it is missing or malformed.
    static ReportTemplate load(const QString &path);
    // The same from the file's bytes; `source` names the file in error messages, and relative
    // picture paths start from its folder.
    static ReportTemplate parse(const QByteArray &json, const QString &source);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    PreviewOptions preview() const { return m_preview; }
    void setPreview(const PreviewOptions &preview) { m_preview = preview; }

    // 0 is the data page, 1 the report page; throws std::out_of_range for any other.
    ReportPage &page(int index);
    const ReportPage &page(int index) const;

    // Searched over the whole template; nullptr when absent.
    ReportView *findView(const QString &name);
    MemoView *findMemo(const QString &name);
    PictureView *findPicture(const QString &name);
    ReportBand *findBand(const QString &name);

    // Lays the template out as it stands now; `today` is what "[DATE]" prints.
    ReportDocument prepare(const QDate &today = QDate::currentDate()) const;

private:
    QString m_name;
    PreviewOptions m_preview;
    std::vector<ReportPage> m_pages;
};
