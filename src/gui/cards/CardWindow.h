#pragma once

#include "core/archive/CardNavigation.h"
#include "core/archive/Record.h"
#include "platform/Dialogs.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>
#include <initializer_list>

class AppContext;
class PictureButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class StatusHints;

// What the two card windows share: a panel of fixed layout over a gradient, a toolbar of
// picture buttons, the fields that are the working copy of one archive card, the position
// label, the status line, and the handlers that move cards between the fields and the
// archive file (new, first, previous, next, last, save).
class CardWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{1016, 713};
    static constexpr QSize PanelSize{995, 692};

    static const QString AccessFailure;
    static const QString EmptyArchive;
    static const QString Updated;
    static const QString Inserted;
    static const QString DuplicateRefused;
    static const QString DuplicateReady;
    static const QString ChangedElsewhere;

    QLabel *lblPosizione() const { return m_lblPosizione; }
    QCheckBox *flagBox() const { return m_flag; }

    // The card on display becomes record `number` (from 1): every field, the flag, the
    // position label and what the window adds (the recipe's photo), as navigation does.
    void loadRecord(const Record &record, qint64 number);
    // The record that a save of the fields as they stand would write.
    Record recordFromFields() const;
    // The text of a record field's control as it stands on screen, saved or not.
    QString fieldText(int field) const;

protected:
    CardWindow(AppContext &context, const RecordFormat &format, const QString &objectName,
               const QString &caption);

    AppContext &context() const { return m_context; }
    QWidget *panel() const { return m_panel; }
    StatusHints &hints() const { return *m_hints; }
    QString archivePath() const;

    // Building the window. Shapes are background surfaces: moving over them empties the
    // status line.
    void addShape(const QString &name, const QRect &place, const QColor &fill,
                  const QColor &outline);
    void addGradientShape(const QString &name, const QRect &place);
    PictureButton *addButton(const QString &name, const QString &art, const QRect &place,
                             const QString &hint, std::function<void()> handler);
    // A row of the table of a window's picture buttons; a button without handler does nothing
    // yet (its window arrives later).
    template <typename Window> struct Button
    {
        const char16_t *name;
        const char16_t *art;
        QRect place;
        const char16_t *hint;
        void (Window::*handler)();
    };
    static constexpr QSize ToolSize{37, 39};
    template <typename Window>
    void addButtons(Window *window, std::initializer_list<Button<Window>> buttons)
    {
        for (const Button<Window> &button : buttons) {
            const auto handler = button.handler;
            addButton(QString::fromUtf16(button.name), QString::fromUtf16(button.art), button.place,
                      QString::fromUtf16(button.hint), [window, handler] {
                          if (handler)
                              (window->*handler)();
                      });
        }
    }
    QLabel *addCaption(const QString &name, const QString &text, const QPoint &at);
    QLineEdit *addEdit(const QString &name, const QRect &place, int field);
    QPlainTextEdit *addMemo(const QString &name, const QRect &place, int field);
    // A field kept in a label that is never shown.
    QLabel *addHiddenField(const QString &name, int field);
    QCheckBox *addFlag(const QString &name, const QRect &place, const QString &hint);
    void addPositionLabel(const QRect &place);
    void addStatusLine();
    // Enter moves from each field to the next of the list; the last goes back to `wrapTo`.
    void setEnterChain(const QList<QPair<QWidget *, QWidget *>> &links);

    // Empties every field, unchecks the flag, empties the position, focus to the first field.
    void clearCard();
    // The number of the card on display, 0 for a new card; IoError when it holds no number.
    qint64 position() const;

    // Handlers shared by both windows.
    void cmdNuovoClick();
    void cmdPrimoClick() { navigate(CardNavigation::Step::First); }
    void cmdIndietroClick() { navigate(CardNavigation::Step::Previous); }
    void cmdAvantiClick() { navigate(CardNavigation::Step::Next); }
    void cmdUltimoClick() { navigate(CardNavigation::Step::Last); }
    void cmdEsciClick() { close(); }
    // Saves the card unless `keyField` is blank, in which case `missingKey` is shown.
    void saveCard(QLineEdit *keyField, const QString &missingKey, Dialogs::Kind failureKind);
    void openGuide(const QString &title, const QString &text);

    // What each window adds to the shared steps.
    virtual void clearExtras() {}
    virtual void afterRecordShown(qint64) {}
    virtual void afterSaved(qint64) {}
    virtual QWidget *firstField() const = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void navigate(CardNavigation::Step step);
    void installShortcuts();
    // Writes the fields over card `number`. False when another copy changed that card since it
    // was shown here and the user chose to keep that copy's version, which is now shown.
    bool updateCard(qint64 number, const Record &record);
    static QString controlText(const QWidget *control);
    static void setControlText(QWidget *control, const QString &text);

    AppContext &m_context;
    const RecordFormat &m_format;
    QWidget *m_panel = nullptr;
    StatusHints *m_hints = nullptr;
    QLabel *m_statusLine = nullptr;
    QLabel *m_lblPosizione = nullptr;
    QCheckBox *m_flag = nullptr;
    QList<QPair<int, QWidget *>> m_fields; // record field, control
    bool m_shortcutsInstalled = false;
    // The card as it was read or saved here, to tell whether another copy changed it since.
    QByteArray m_shownBytes;
    qint64 m_shownNumber = 0;
};
