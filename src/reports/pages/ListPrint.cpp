#include "reports/pages/ListPrint.h"

#include "reports/engine/ReportTemplate.h"

#include <stdexcept>

namespace {

// The height the list gives each of its lines, in units.
constexpr double ListLineHeight = 12.822;
// Room below the last line before the footer.
constexpr double BandAllowance = 10.0;

template <typename T> T &required(T *found, const QString &name)
{
    if (!found)
        throw std::runtime_error(
            (QStringLiteral(":/reports/riepilogo.json: no ") + name).toStdString());
    return *found;
}

} // namespace

ReportDocument prepareList(const QString &title, const QStringList &lines, const QDate &today)
{
    // Loaded afresh each time, so nothing of one list stays behind in the next.
    ReportTemplate report = ReportTemplate::load(QStringLiteral(":/reports/riepilogo.json"));
    required(report.findMemo(QStringLiteral("txtTitolo")), QStringLiteral("txtTitolo"))
        .setText(title);
    MemoView &body =
        required(report.findMemo(QStringLiteral("txtRiepilogo")), QStringLiteral("txtRiepilogo"));
    body.clearLines();
    for (const QString &line : lines)
        body.addLine(line);
    ReportBand &band =
        required(report.findBand(QStringLiteral("MasterData")), QStringLiteral("MasterData"));
    body.setHeight(body.lineCount() * ListLineHeight);
    band.setHeight(body.height() + BandAllowance);
    return report.prepare(today);
}
