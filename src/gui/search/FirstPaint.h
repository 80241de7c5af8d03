#pragma once

#include <functional>

class QWidget;

// Runs work once a window has been painted for the first time, so a window that fills a long
// list shows itself whole first and does not stay an empty frame meanwhile.
namespace FirstPaint {

// `work` runs once, from the event loop, after the window's first paint; the wait cursor shows
// while it runs.
void then(QWidget *window, std::function<void()> work);

} // namespace FirstPaint
