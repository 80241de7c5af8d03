#pragma once

#include "reports/engine/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Builds a template from its JSON file. Strict on purpose: an unknown key or a wrong type is
// an error that names the file and the place, so a slip in a template shows the first time
// it is loaded rather than on paper.
namespace TemplateReader {

ReportTemplate read(const QByteArray &json, const QString &source);

} // namespace TemplateReader
