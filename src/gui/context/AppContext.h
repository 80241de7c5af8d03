#pragma once

#include "platform/CameraDevice.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/PrintService.h"
#include "platform/Shell.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmMenu;
class TfrmRicette;
class TfrmPassword;

// What the program cannot do without a person in front of it, chosen once: the real
// dialogs and desktop, or a test's scripted doubles.
struct Seams
{
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<Shell> shell;
    // Each webcam window switches on a camera of its own.
    std::function<std::unique_ptr<CameraDevice>()> camera;
    std::unique_ptr<PrintService> printService;

    static Seams real();
};

// The running program: its folder, its seams and the windows that live for the whole run.
// Made once by main() or by a test, which gives it a folder and seams of its own.
class AppContext : public QObject
{
    Q_OBJECT

public:
    explicit AppContext(const QString &programFolder, Seams seams = Seams::real());
    ~AppContext() override;

    QString programFolder() const { return m_programFolder; }
    // A data file of the program, resolved against the program folder every time.
    QString filePath(const QString &fileName) const;
    // The user guide opened by the guide window: the data folder's, else the installed one.
    QString guideFile() const;

    Dialogs &dialogs() const { return *m_seams.dialogs; }
    FileDialogs &fileDialogs() const { return *m_seams.fileDialogs; }
    Shell &shell() const { return *m_seams.shell; }
    PrintService &printService() const { return *m_seams.printService; }
    // A new camera, switched off; null when the seams have none.
    std::unique_ptr<CameraDevice> makeCamera() const;

    // Sets the process-wide formats and creates the login window, the first of the run; each of
    // the other single-instance windows is made when it is first asked for, so start-up builds
    // only what the login window needs.
    void createWindows();
    // Shows the first window of the run, the login window, after removing what an
    // interrupted earlier run left behind.
    void start();

    TfrmPassword *password();
    TfrmAvvio *avvio();
    TfrmCambiaPassword *cambiaPassword();
    TfrmRicette *ricette();
    TfrmMenu *menu();

    // Ends the run after the current handler returns; nothing is asked or saved.
    void requestQuit();

signals:
    void quitRequested();

private:
    void removeLeftovers() const;
    template <typename Window> Window *made(std::unique_ptr<Window> &window);

    QString m_programFolder;
    Seams m_seams;
    std::unique_ptr<TfrmPassword> m_password;
    std::unique_ptr<TfrmAvvio> m_avvio;
    std::unique_ptr<TfrmCambiaPassword> m_cambiaPassword;
    std::unique_ptr<TfrmRicette> m_ricette;
    std::unique_ptr<TfrmMenu> m_menu;
};
