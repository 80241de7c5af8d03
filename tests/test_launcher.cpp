/*
 * Qt Test suite for the launcher window and the application context that owns it. Each test gets a
 * fresh AppContext built on the temporary folder with its windows already created. Cleanup
 * destroys that context and checks that no top-level widget survives, so every test starts from
 * the same set of windows. The data-driven layout test checks each picture's place, clickability,
 * cursor and that it really paints something. Other tests cover centring on resize, the two ways
 * of quitting, which window start() shows and the number and date conventions in force.
 */
#include "core/archive/Formats.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/access/TfrmPassword.h"
#include "gui/common/PictureButton.h"
#include "gui/context/AppContext.h"
#include "gui/launcher/TfrmAvvio.h"

#include <QApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void panelStaysCentred();
    void endsTheProgram_data();
    void endsTheProgram();
    void startsWithTheLogin();
    void processFormats();

private:
    // A member of the test object, so all tests of the run share this one folder while each gets a
    // new context on it.
    QTemporaryDir m_folder;
    std::unique_ptr<AppContext> m_context;
};

void TestLauncher::init()
{
    // Creating the windows here lets every test reach them through the context's accessors without
    // building them itself.
    m_context = std::make_unique<AppContext>(m_folder.path());
    m_context->createWindows();
}

void TestLauncher::cleanup()
{
    // The context is released before counting, so any top-level window still alive was not owned
    // or deleted by the context.
    m_context.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Each row gives one PictureButton of the panel, its exact geometry in panel coordinates and
// whether it reacts to clicks; for example imgRicette sits at (64, 154) and is 368 pixels square,
// while the logo, title and subtitle are decoration only.
void TestLauncher::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("clickable");
    QTest::newRow("imgInfo") << QStringLiteral("imgInfo") << QRect(14, 14, 30, 30) << true;
    QTest::newRow("imgGuida") << QStringLiteral("imgGuida") << QRect(952, 16, 29, 28) << true;
    QTest::newRow("icoLogo") << QStringLiteral("icoLogo") << QRect(64, 22, 94, 67) << false;
    QTest::newRow("icoTitolo01") << QStringLiteral("icoTitolo01") << QRect(164, 24, 763, 66)
                                 << false;
    QTest::newRow("imgSottotitolo")
        << QStringLiteral("imgSottotitolo") << QRect(17, 100, 961, 22) << false;
    QTest::newRow("imgRicette") << QStringLiteral("imgRicette") << QRect(64, 154, 368, 368) << true;
    QTest::newRow("imgMenu") << QStringLiteral("imgMenu") << QRect(548, 154, 368, 368) << true;
    QTest::newRow("btnRicette") << QStringLiteral("btnRicette") << QRect(34, 532, 442, 79) << true;
    QTest::newRow("btnMenu") << QStringLiteral("btnMenu") << QRect(518, 532, 442, 79) << true;
    QTest::newRow("imgSito") << QStringLiteral("imgSito") << QRect(17, 628, 961, 22) << true;
    QTest::newRow("imgCopyright") << QStringLiteral("imgCopyright") << QRect(16, 660, 23, 22)
                                  << true;
    QTest::newRow("imgEsci") << QStringLiteral("imgEsci") << QRect(960, 662, 17, 18) << true;
}

void TestLauncher::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, clickable);
    TfrmAvvio *launcher = m_context->avvio();
    QCOMPARE(launcher->windowTitle(), QStringLiteral(" Zafferina 3.0"));
    QWidget *panel = launcher->findChild<QWidget *>(QStringLiteral("panContainer"));
    QVERIFY(panel);
    QCOMPARE(panel->size(), QSize(995, 692));
    auto *picture = panel->findChild<PictureButton *>(name);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), place);
    QCOMPARE(picture->isClickable(), clickable);
    QCOMPARE(picture->cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Every picture is drawn: some of its pixels are not the white of the panel.
    const QImage image = picture->grab().toImage();
    bool drawn = false;
    // Sampling every second pixel in both directions reads a quarter of the image, enough to find
    // a painted area; both loops stop at the first pixel that is neither fully transparent nor
    // pure white.
    for (int y = 0; y < image.height() && !drawn; y += 2)
        for (int x = 0; x < image.width() && !drawn; x += 2)
            drawn = qAlpha(image.pixel(x, y)) > 0 && image.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY2(drawn, qPrintable(name));
}

void TestLauncher::panelStaysCentred()
{
    TfrmAvvio *launcher = m_context->avvio();
    // The window is made larger than the 995 by 692 panel so that there is spare room to share
    // out.
    launcher->resize(1280, 1000);
    launcher->show();
    QVERIFY(QTest::qWaitForWindowExposed(launcher));
    // QRect(0, 0, 1280, 1000).center() is (639, 499), so the panel's rectangle must sit at (142,
    // 154), since 142 + 994 / 2 = 639 and 154 + 691 / 2 = 499 in integer division.
    QCOMPARE(launcher->panContainer()->geometry().center(), launcher->rect().center());
}

void TestLauncher::endsTheProgram_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("exit picture") << false;
    QTest::newRow("close box") << true;
}

void TestLauncher::endsTheProgram()
{
    QFETCH(bool, byCloseBox);
    // The spy is attached before the window appears so every emission is counted; requiring
    // exactly one means a path that asked twice would also fail.
    QSignalSpy quit(m_context.get(), &AppContext::quitRequested);
    TfrmAvvio *launcher = m_context->avvio();
    launcher->show();
    QVERIFY(QTest::qWaitForWindowExposed(launcher));
    // Both rows must end in the same single quit request, whether the user closes the window or
    // clicks the exit picture.
    if (byCloseBox) {
        launcher->close();
    } else {
        auto *exit = launcher->findChild<PictureButton *>(QStringLiteral("imgEsci"));
        QTest::mouseClick(exit, Qt::LeftButton);
    }
    QCOMPARE(quit.count(), 1);
}

void TestLauncher::startsWithTheLogin()
{
    // Only the password window may be visible after start(); the launcher and the password-change
    // window stay hidden.
    m_context->start();
    QVERIFY(m_context->password()->isVisible());
    QVERIFY(!m_context->avvio()->isVisible());
    QVERIFY(!m_context->cambiaPassword()->isVisible());
}

void TestLauncher::processFormats()
{
    // The start-up made Italian conventions the default, whatever the system says.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // 2 January is chosen so day and month differ and both need a leading zero, which separates
    // day-first from month-first order and checks the two-digit padding.
    QCOMPARE(Formats::shortDate(QDate(2027, 1, 2)), QStringLiteral("02/01/2027"));
}

QTEST_MAIN(TestLauncher)
#include "test_launcher.moc"
