#include "gui/context/AppContext.h"
#include "gui/context/Application.h"
#include "reports/art/Artwork.h"

int main(int argc, char *argv[])
{
    // Software drawing for every window, chosen before the application exists.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Zafferina"));
    Application::setApplicationVersion(QStringLiteral("3.0"));
    Application::setWindowIcon(Artwork::programIcon());
    // Windows are hidden and shown in turn; only an explicit request ends the run.
    Application::setQuitOnLastWindowClosed(false);

    AppContext context(QCoreApplication::applicationDirPath());
    app.setDialogs(&context.dialogs());
    QObject::connect(&context, &AppContext::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    context.createWindows();
    context.start();
    return app.exec();
}
