#pragma once

#include "gui/output/ExportWindow.h"

// The whole menu archive in a grid, exported to a worksheet file.
class TfrmExpMenu : public ExportWindow
{
    Q_OBJECT

public:
    TfrmExpMenu(AppContext &context, QWidget *owner);
};
