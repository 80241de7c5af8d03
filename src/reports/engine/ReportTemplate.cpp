/*
 * Holds a report template as its two pages, loads it from a file or from JSON bytes through
 * TemplateReader, finds views and bands by name across both pages, and lays the report page out
 * into a ReportDocument that carries the template's name and preview options.
 */
#include "reports/engine/ReportTemplate.h"

#include "reports/engine/ReportLayout.h"
#include "reports/engine/TemplateReader.h"

#include <QFile>

#include <stdexcept>

ReportTemplate::ReportTemplate()
{
    // Index 0 becomes the data page and index 1 the report page; page(), the reader and prepare()
    // rely on both existing from construction.
    m_pages.emplace_back(QStringLiteral("Data"));
    m_pages.emplace_back(QStringLiteral("Page1"));
}

ReportTemplate::ReportTemplate(ReportTemplate &&) noexcept = default;
ReportTemplate &ReportTemplate::operator=(ReportTemplate &&) noexcept = default;
ReportTemplate::~ReportTemplate() = default;

ReportTemplate ReportTemplate::load(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened throws with its path and Qt's reason; a file that opens but
    // holds bad JSON throws from the reader instead.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (path + QStringLiteral(": cannot read the template (") + file.errorString() + u')')
                .toStdString());
    return parse(file.readAll(), path);
}

ReportTemplate ReportTemplate::parse(const QByteArray &json, const QString &source)
{
    return TemplateReader::read(json, source);
}

ReportPage &ReportTemplate::page(int index)
{
    return m_pages.at(std::size_t(index));
}

const ReportPage &ReportTemplate::page(int index) const
{
    return m_pages.at(std::size_t(index));
}

ReportView *ReportTemplate::findView(const QString &name)
{
    // Pages are searched in order, each page's own views before its bands' views, and the first
    // view with the name wins.
    for (const ReportPage &page : m_pages) {
        for (const auto &view : page.views()) {
            if (view->name() == name)
                return view.get();
        }
        for (const auto &band : page.bands()) {
            for (const auto &view : band->views()) {
                if (view->name() == name)
                    return view.get();
            }
        }
    }
    return nullptr;
}

MemoView *ReportTemplate::findMemo(const QString &name)
{
    // Also nullptr when a view has the name but is of another kind.
    return dynamic_cast<MemoView *>(findView(name));
}

PictureView *ReportTemplate::findPicture(const QString &name)
{
    return dynamic_cast<PictureView *>(findView(name));
}

ReportBand *ReportTemplate::findBand(const QString &name)
{
    for (const ReportPage &page : m_pages) {
        for (const auto &band : page.bands()) {
            if (band->name() == name)
                return band.get();
        }
    }
    return nullptr;
}

ReportDocument ReportTemplate::prepare(const QDate &today) const
{
    // Only the report page is laid out; the data page never reaches the document.
    ReportDocument document = ReportLayout::prepare(page(1), today);
    document.name = m_name;
    document.preview = m_preview;
    return document;
}
