#pragma once

#include "gui/output/ExportWindow.h"

// The whole recipe archive in a grid, exported to a worksheet file.
class TfrmExpRicette : public ExportWindow
{
    Q_OBJECT

public:
    TfrmExpRicette(AppContext &context, QWidget *owner);
};
