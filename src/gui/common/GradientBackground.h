#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QWidget;

// Window chrome shared by the program's windows.
namespace GradientBackground {

// Fills the widget's background with a vertical gradient, top colour to bottom, at any size.
void apply(QWidget *widget, const QColor &top, const QColor &bottom);

} // namespace GradientBackground

namespace FixedWindow {

// A window of fixed client size with a title bar but no close, minimise or maximise box.
void setup(QWidget *window, const QString &title, const QSize &clientSize);
// Places the window in the middle of its screen.
void centreOnScreen(QWidget *window);
// A panel of the given size kept in the middle of its window.
QWidget *centredPanel(QWidget *window, const QSize &size);

} // namespace FixedWindow
