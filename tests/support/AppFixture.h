/*
 * Gives each test a temporary program folder and a running AppContext whose dialogs, file dialogs,
 * shell, print service and camera are test doubles. The public constructor makes the folder and
 * copies in the resource file before start builds the doubles, keeps plain pointers to them and
 * passes their ownership to the AppContext, then creates the windows. onFolderOf builds a second
 * program on the first one's folder. The accessors reach the doubles; checkMessages checks the
 * scripted dialogs; child finds a named control.
 */
#pragma once

#include "gui/context/AppContext.h"
#include "testing/GeneratedCameraDevice.h"
#include "testing/RecordingPrintService.h"
#include "testing/RecordingShell.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedFileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A program folder of its own, with the initial password store, and a running program whose
// dialogs and desktop are the test's doubles.
class AppFixture
{
public:
    // m_dir is declared before m_folder, so the temporary directory exists by the time its path is
    // used here.
    explicit AppFixture(const QString &folderName = QStringLiteral("Zafferina"))
        : m_folder(m_dir.filePath(folderName))
    {
        QDir().mkpath(m_folder);
        QFile::copy(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources/unins000.dll"),
                    file(QStringLiteral("unins000.dll")));
        // Owner read and write are set whatever permissions the copy came with, so the program can
        // change the file.
        QFile::setPermissions(file(QStringLiteral("unins000.dll")),
                              QFile::ReadOwner | QFile::WriteOwner);
        start();
    }

    // A second copy of the program working on the folder of `first`, as another workstation
    // on a shared folder does.
    static std::unique_ptr<AppFixture> onFolderOf(const AppFixture &first)
    {
        // The first fixture must outlive this one: the folder belongs to the first one's temporary
        // directory, and this one's own m_dir stays unused.
        return std::unique_ptr<AppFixture>(new AppFixture(first.m_folder, 0));
    }

private:
    AppFixture(const QString &sharedFolder, int) : m_folder(sharedFolder) { start(); }

    void start()
    {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        auto fileDialogs = std::make_unique<ScriptedFileDialogs>();
        auto shell = std::make_unique<RecordingShell>();
        auto printService = std::make_unique<RecordingPrintService>();
        // Pointers are kept before the doubles are moved into the context; they stay valid only
        // while m_context lives.
        m_dialogs = dialogs.get();
        m_fileDialogs = fileDialogs.get();
        m_shell = shell.get();
        m_printService = printService.get();
        m_context = std::make_unique<AppContext>(
            m_folder, Seams{std::move(dialogs), std::move(fileDialogs), std::move(shell),
                            [this] { return makeCamera(); }, std::move(printService)});
        m_context->createWindows();
    }

public:
    AppContext &context() { return *m_context; }
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    ScriptedFileDialogs &fileDialogs() { return *m_fileDialogs; }
    RecordingShell &shell() { return *m_shell; }
    RecordingPrintService &printService() { return *m_printService; }
    // The camera made last, while its window lives.
    GeneratedCameraDevice *camera() const { return m_camera; }
    QString folder() const { return m_folder; }
    QString file(const QString &name) const { return QDir(m_folder).filePath(name); }

    // Every expected message was shown, and nothing else.
    void checkMessages()
    {
        QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected()));
        QVERIFY2(m_dialogs->allUsed(), "an expected message was not shown");
    }

private:
    std::unique_ptr<CameraDevice> makeCamera()
    {
        auto camera = std::make_unique<GeneratedCameraDevice>();
        m_camera = camera.get();
        return camera;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    ScriptedDialogs *m_dialogs;
    ScriptedFileDialogs *m_fileDialogs;
    RecordingShell *m_shell;
    RecordingPrintService *m_printService;
    // Becomes null once the camera is deleted, which is why camera() is only good while its window
    // lives.
    QPointer<GeneratedCameraDevice> m_camera;
    // Declared last, so it is destroyed first and the program shuts down before the temporary
    // folder is removed.
    std::unique_ptr<AppContext> m_context;
};

// Returns null with a warning when no child of that type has the name, so the test fails where the
// control is used.
template <typename T> T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}
