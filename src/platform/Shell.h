#pragma once

#include <QString>
#include <QUrl>

// Hands documents, web addresses and mail links to the desktop, which opens them with their
// associated programs. The result is never examined: nothing is reported either way.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const QString &command) = 0;

    // What the desktop is asked to open: a web or mail address as it stands, a file path
    // (given in double quotes by its callers) as a file URL.
    static QUrl urlFor(const QString &command);
};

class DesktopShell : public Shell
{
public:
    void open(const QString &command) override;
};
