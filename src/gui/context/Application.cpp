#include "gui/context/Application.h"

#include "core/archive/IoError.h"
#include "platform/Dialogs.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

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
