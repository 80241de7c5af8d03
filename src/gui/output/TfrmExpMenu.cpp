#include "output/TfrmExpMenu.h"

#include "output/ExportTable.h"

TfrmExpMenu::TfrmExpMenu(AppContext &context, QWidget *owner)
    : ExportWindow(context, owner, ExportTable::menus(), QStringLiteral("frmExpMenu"),
                   QStringLiteral(" Esporta archivio menu in Microsoft Excel"),
                   GuideTexts::menuExport())
{
}
