#pragma once

#include "AppFixture.h"
#include "Files.h"
#include "gui/cards/CardWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

// What the tests of the two card windows share: a fresh program per test with its card
// window shown, and the ways to reach and press its controls.
class CardTestBase
{
protected:
    virtual ~CardTestBase() = default;
    virtual CardWindow *window() = 0;

    void openWindow()
    {
        m_app = std::make_unique<AppFixture>();
        window()->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    void closeProgram()
    {
        m_app->checkMessages();
        m_app.reset();
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    QLineEdit *edit(const QString &name) { return child<QLineEdit>(window(), name); }
    void press(const char *name)
    {
        QTest::mouseClick(child<QWidget>(window(), QString::fromLatin1(name)), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
    }
    QString position() { return window()->lblPosizione()->text(); }

    std::unique_ptr<AppFixture> m_app;
};
