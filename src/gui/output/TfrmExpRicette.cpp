#include "output/TfrmExpRicette.h"

#include "output/ExportTable.h"

TfrmExpRicette::TfrmExpRicette(AppContext &context, QWidget *owner)
    : ExportWindow(context, owner, ExportTable::recipes(), QStringLiteral("frmExpRicette"),
                   QStringLiteral(" Esporta archivio ricette in Microsoft Excel"),
                   GuideTexts::recipeExport())
{
}
