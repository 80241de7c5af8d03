#include "gui/context/Application.h"

#include "core/archive/IoError.h"
#include "platform/Dialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installItalianTranslations();
}

void Application::installItalianTranslations()
{
    // Qt's own dialogs (buttons, file and print dialogs) speak the program's language, not the
    // system's. "qt_it" gathers Qt's modules; where it is missing, the base module alone.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &name : {QStringLiteral("qt_it"), QStringLiteral("qtbase_it")}) {
        auto translator = std::make_unique<QTranslator>(this);
        if (translator->load(name, folder) && installTranslator(translator.get())) {
            translator.release(); // owned by the application from now on
            return;
        }
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const IoError &error) {
        report(error.message());
    } catch (const ConversionError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QStringLiteral("Errore imprevisto."));
    }
    return false;
}

void Application::report(const QString &text)
{
    if (m_dialogs)
        m_dialogs->message(activeWindow(), text, Dialogs::Kind::Error, Dialogs::Buttons::Ok);
}
