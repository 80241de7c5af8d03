#pragma once

#include <QKeySequence>

#include <initializer_list>

class QWidget;

// Keyboard shortcuts that press a window's picture buttons. Each key clicks exactly the named
// button, so it does what a mouse click does and nothing else; the key is added to the
// button's accessible name, where screen readers announce it.
namespace ButtonShortcuts {

struct Entry
{
    QKeySequence key;
    const char16_t *button; // objectName of a PictureButton of the window
};

void install(QWidget *window, std::initializer_list<Entry> entries);

} // namespace ButtonShortcuts
