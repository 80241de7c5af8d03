/*
 * Configures the shared export window for the recipe archive: its table, object name, caption and
 * guide topic.
 */
#include "gui/output/TfrmExpRicette.h"

#include "core/export/ExportTable.h"

TfrmExpRicette::TfrmExpRicette(AppContext &context, QWidget *owner)
    : ExportWindow(context, owner, ExportTable::recipes(), QStringLiteral("frmExpRicette"),
                   QStringLiteral(" Esporta archivio ricette in Microsoft Excel"),
                   GuideTexts::recipeExport())
{
}
