#include "core/BuildConfig.h"
#include "core/install/DataFolder.h"
#include "gui/context/AppContext.h"
#include "gui/context/Application.h"
#include "reports/art/Artwork.h"

#include <QCommandLineParser>
#include <QMessageBox>

namespace {

// --folder, --version and --help; anything else stops the start with Qt's own message.
QString folderOption(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zafferina: archivio ricette e stampa menu."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("folder"),
                      QStringLiteral("Cartella dei dati (archivi, foto, password)."),
                      QStringLiteral("CARTELLA")});
    parser.process(app);
    return parser.value(QStringLiteral("folder"));
}

// --version and --help answer on the terminal, without a screen.
bool onlyAsksForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--version" || argument == "-v" || argument.startsWith("--help") ||
            argument == "-h")
            return true;
    }
    return false;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Zafferina"));
    QCoreApplication::setApplicationVersion(QString::fromUtf16(BuildConfig::Version));
}

} // namespace

int main(int argc, char *argv[])
{
    if (onlyAsksForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        folderOption(app); // prints and exits
        return 0;
    }
    // Software drawing for every window, chosen before the application exists.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Application app(argc, argv);
    nameApplication();
    Application::setDesktopFileName(QString::fromUtf16(BuildConfig::AppId));
    Application::setWindowIcon(Artwork::programIcon());
    // Windows are hidden and shown in turn; only an explicit request ends the run.
    Application::setQuitOnLastWindowClosed(false);

    const DataFolder folder =
        DataFolder::choose(folderOption(app), QCoreApplication::applicationDirPath());
    QString error;
    if (!folder.prepare(error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Zafferina: ") + error);
        return 1;
    }
    AppContext context(folder.path());
    app.setDialogs(&context.dialogs());
    QObject::connect(&context, &AppContext::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    context.createWindows();
    context.start();
    return app.exec();
}
