#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TfrmAvvio;

// The running program: its folder, and the windows that live for the whole run. Made once
// by main() or by a test, which gives it a folder of its own.
class AppContext : public QObject
{
    Q_OBJECT

public:
    explicit AppContext(const QString &programFolder);
    ~AppContext() override;

    QString programFolder() const { return m_programFolder; }
    // A data file of the program, resolved against the program folder every time.
    QString filePath(const QString &fileName) const;

    // Sets the process-wide formats and creates the single-instance windows in start-up order.
    void createWindows();
    // Shows the first window of the run.
    void start();

    TfrmAvvio *avvio() const { return m_avvio.get(); }

    // Ends the run after the current handler returns; nothing is asked or saved.
    void requestQuit();

signals:
    void quitRequested();

private:
    QString m_programFolder;
    std::unique_ptr<TfrmAvvio> m_avvio;
};
