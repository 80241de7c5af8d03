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

void AppContext::createWindows()
{
    Formats::install();
    // The order of creation is the start-up order; the first is the main window.
    m_password = std::make_unique<TfrmPassword>(*this);
    m_avvio = std::make_unique<TfrmAvvio>(*this);
    m_cambiaPassword = std::make_unique<TfrmCambiaPassword>(*this);
    m_ricette = std::make_unique<TfrmRicette>(*this);
    m_menu = std::make_unique<TfrmMenu>(*this);
}

void AppContext::start()
{
    removeLeftovers();
    m_password->show();
}

void AppContext::removeLeftovers() const
{
    // A copy of the program killed while it replaced a file leaves its temporary file behind.
    // An hour old, it is nobody's work in progress, also on a folder that workstations share.
    constexpr int OneHour = 60 * 60;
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
