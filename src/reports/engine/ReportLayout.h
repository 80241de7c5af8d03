#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDate>
#include <QFont>
#include <QStringList>

class MemoView;
class ReportPage;

// Lays a report page out into a prepared document: the bands stacked down the pages, master
// data split where allowed, every memo line a text item of its own.
namespace ReportLayout {

ReportDocument prepare(const ReportPage &page, const QDate &today);

// The font as laid out: measured at 96 dpi, so that one pixel is one layout unit.
QFont layoutFont(const QFont &font);
// The distance between two memo lines in this font, in units.
double lineHeight(const QFont &font);
// The memo's printed lines: expressions replaced, wrapped to the view when it wraps.
QStringList printedLines(const MemoView &memo, const QDate &today);

} // namespace ReportLayout
