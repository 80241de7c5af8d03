#pragma once

// Report layouts are measured in units of 1/96 inch; paper, margins and prepared documents
// in millimetres.
namespace Units {

inline constexpr double PerMm = 3.77953;

constexpr double toMm(double units)
{
    return units / PerMm;
}

constexpr double fromMm(double millimetres)
{
    return millimetres * PerMm;
}

} // namespace Units
