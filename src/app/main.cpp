#include "app/AppContext.h"
#include "ui/common/Artwork.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Software drawing for every window, chosen before the application exists.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zafferina"));
    QApplication::setApplicationVersion(QStringLiteral("3.0"));
    QApplication::setWindowIcon(Artwork::programIcon());
    // Windows are hidden and shown in turn; only an explicit request ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    AppContext context(QCoreApplication::applicationDirPath());
    QObject::connect(&context, &AppContext::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    context.createWindows();
    context.start();
    return app.exec();
}
