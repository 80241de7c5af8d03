#pragma once

#include <QApplication>

// The wait cursor over the whole program from the first call of show() until the object goes
// out of scope; nothing at all when show() is never called.
class WaitCursor
{
public:
    WaitCursor() = default;
    ~WaitCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void show()
    {
        if (!m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }

private:
    bool m_shown = false;
};
