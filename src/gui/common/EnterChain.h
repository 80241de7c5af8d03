#pragma once

#include <QList>
#include <QObject>
#include <QPair>

class QWidget;

// Enter in a field moves the focus to the field the chain names next. The key is not eaten:
// the field still gets it afterwards, as with any other key.
class EnterChain : public QObject
{
    Q_OBJECT

public:
    EnterChain(const QList<QPair<QWidget *, QWidget *>> &links, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPair<QWidget *, QWidget *>> m_links;
};
