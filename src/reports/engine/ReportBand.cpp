/*
 * Stores name, kind and measurements; row count and splitting keep their defaults.
 */
#include "reports/engine/ReportBand.h"

ReportBand::ReportBand(const QString &name, Kind kind, double height, double width)
    : m_name(name), m_kind(kind), m_height(height), m_width(width)
{
}
