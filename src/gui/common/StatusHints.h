#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

// The status line explains the control under the mouse. Moving over a hinted control shows
// its hint; moving over a background surface empties the line; anything else (fields,
// labels, small icons, the status line itself) leaves the line as it is.
class StatusHints : public QObject
{
    Q_OBJECT

public:
    StatusHints(QLabel *statusLine, QObject *parent);

    void addHint(QWidget *control, const QString &hint);
    void addBackground(QWidget *surface);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);

    QLabel *m_statusLine;
    QHash<const QObject *, QString> m_hints;
    QSet<const QObject *> m_backgrounds;
};
