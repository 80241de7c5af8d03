/*
 * Configures the shared export window for the menu archive: its table, object name, caption and
 * guide topic.
 */
#include "gui/output/TfrmExpMenu.h"

#include "core/export/ExportTable.h"

TfrmExpMenu::TfrmExpMenu(AppContext &context, QWidget *owner)
    : ExportWindow(context, owner, ExportTable::menus(), QStringLiteral("frmExpMenu"),
                   QStringLiteral(" Esporta archivio menu in Microsoft Excel"),
                   GuideTexts::menuExport())
{
}
