/*
 * Holds the program folder, the seams for dialogs, files, shell, camera and printing, and the
 * single-instance windows. Each window is made on its first request through made(), receives the
 * context, and lives until the context is destroyed. Seams::real supplies the Qt and desktop
 * implementations. createWindows installs the formats and builds the login window; start clears
 * stale temporary files and then shows it.
 */
#include "gui/context/AppContext.h"

#include "core/archive/Formats.h"
#include "core/files/WholeFileWriter.h"
#include "core/install/DataFolder.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/access/TfrmPassword.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
#include "platform/CameraDevice.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/PrintService.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>

Seams Seams::real()
{
    return {std::make_unique<QtDialogs>(), std::make_unique<QtFileDialogs>(),
            std::make_unique<DesktopShell>(),
            [] { return std::unique_ptr<CameraDevice>(std::make_unique<QtCameraDevice>()); },
            std::make_unique<QtPrintService>()};
}

AppContext::AppContext(const QString &programFolder, Seams seams)
    : m_programFolder(programFolder), m_seams(std::move(seams))
{
}

AppContext::~AppContext() = default;

std::unique_ptr<CameraDevice> AppContext::makeCamera() const
{
    // Seams without a camera factory yield null instead of calling an empty function.
    return m_seams.camera ? m_seams.camera() : nullptr;
}

QString AppContext::filePath(const QString &fileName) const
{
    return QDir(m_programFolder).filePath(fileName);
}

QString AppContext::guideFile() const
{
    return DataFolder::guideFile(m_programFolder, QCoreApplication::applicationDirPath());
}

template <typename Window> Window *AppContext::made(std::unique_ptr<Window> &window)
{
    // The window is built once, and later calls return the same pointer.
    if (!window)
        window = std::make_unique<Window>(*this);
    return window.get();
}

TfrmPassword *AppContext::password()
{
    return made(m_password);
}

TfrmAvvio *AppContext::avvio()
{
    return made(m_avvio);
}

TfrmCambiaPassword *AppContext::cambiaPassword()
{
    return made(m_cambiaPassword);
}

TfrmRicette *AppContext::ricette()
{
    return made(m_ricette);
}

TfrmMenu *AppContext::menu()
{
    return made(m_menu);
}

void AppContext::createWindows()
{
    Formats::install();
    made(m_password);
}

void AppContext::start()
{
    removeLeftovers();
    password()->show();
}

void AppContext::removeLeftovers() const
{
    // A copy of the program killed while it replaced a file leaves its temporary file behind.
    // An hour old, it is nobody's work in progress, also on a folder that workstations share.
    constexpr int OneHour = 60 * 60;
    // Only files matching these patterns are candidates, and OneHour, 3600 seconds, is the age
    // passed on with them.
    WholeFileWriter::removeLeftovers(
        m_programFolder,
        {QStringLiteral("unins000\\.dll"), QStringLiteral("[0-9]+\\.jpg"),
         QStringLiteral("Ricettario\\.xls"), QStringLiteral("Menu\\.xls"),
         QStringLiteral("Scheda_Ricetta\\.rtf"),
         QStringLiteral("(Ricettario|Menu)\\.pro\\.aggiornamento")},
        OneHour);
}

void AppContext::requestQuit()
{
    emit quitRequested();
}
