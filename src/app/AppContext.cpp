/*
 * Holds the program folder and the launcher window: createWindows installs the formats before it
 * builds the launcher, start shows it maximized, and requestQuit only emits quitRequested for a
 * listener.
 */
#include "app/AppContext.h"

#include "app/TfrmAvvio.h"
#include "archive/Formats.h"

#include <QDir>

AppContext::AppContext(const QString &programFolder) : m_programFolder(programFolder) {}

AppContext::~AppContext() = default;

QString AppContext::filePath(const QString &fileName) const
{
    return QDir(m_programFolder).filePath(fileName);
}

void AppContext::createWindows()
{
    Formats::install();
    m_avvio = std::make_unique<TfrmAvvio>(*this);
}

void AppContext::start()
{
    m_avvio->showMaximized();
}

void AppContext::requestQuit()
{
    emit quitRequested();
}
