#pragma once

#include <QObject>
#include <QString>

class AppContext;
class QMimeData;
class TfrmRicette;

// A saved web page (.html, .htm) or a JSON-LD file (.json, .jsonld) dropped anywhere on the
// recipe card window: its first recipe becomes a new card once the user says yes, and the
// window shows it. Other drops reach the fields as before.
class RecipeDrop : public QObject
{
    Q_OBJECT

public:
    static const QString Question;
    static const QString NoRecipe;
    static const QString NoName;

    // Watches the window and every control on it; owned by the window.
    RecipeDrop(TfrmRicette *window, AppContext &context);

    // The file of a drop that this window takes, empty for any other drop.
    static QString droppedFile(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void import(const QString &path);

    TfrmRicette *m_window;
    AppContext &m_context;
};
