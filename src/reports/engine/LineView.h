#pragma once

#include "reports/engine/ReportView.h"

// A black rule along the top edge of its rectangle, as long as the rectangle is wide.
class LineView : public ReportView
{
public:
    using ReportView::ReportView;

    Kind kind() const override { return Kind::Line; }

    // One unit thick, whatever the rectangle's height.
    static constexpr double Thickness = 1.0;
};
