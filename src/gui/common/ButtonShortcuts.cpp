#include "gui/common/ButtonShortcuts.h"

#include "gui/common/PictureButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace {

// A one-line box would keep Ctrl+Home and Ctrl+End for itself (they mean Home and End there);
// in the window's boxes the window's keys win. Memos keep theirs: they move through the text.
class WindowKeysFirst : public QObject
{
public:
    WindowKeysFirst(QList<QKeySequence> keys, QObject *parent)
        : QObject(parent), m_keys(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // Left unaccepted, the key goes to the window's shortcut.
        const auto *key = static_cast<QKeyEvent *>(event);
        return m_keys.contains(QKeySequence(key->keyCombination()));
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

namespace ButtonShortcuts {

void install(QWidget *window, std::initializer_list<Entry> entries)
{
    QList<QKeySequence> keys;
    for (const Entry &entry : entries) {
        auto *button = window->findChild<PictureButton *>(QString::fromUtf16(entry.button));
        Q_ASSERT_X(button, "ButtonShortcuts::install", "no picture button of that name");
        if (!button)
            continue;
        auto *shortcut = new QShortcut(entry.key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &PictureButton::click);
        button->setAccessibleName(QStringLiteral("%1 (%2)").arg(
            button->accessibleName(), entry.key.toString(QKeySequence::NativeText)));
        keys << entry.key;
    }
    auto *filter = new WindowKeysFirst(keys, window);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(filter);
}

} // namespace ButtonShortcuts
