/*
 * Tests the photo widgets and the webcam capture window. PhotoBox, TfrmZoom and TfrmWebCam are
 * driven with simulated mouse clicks, and their results are read back through named children and
 * their pictures. The webcam tests use the fixture's GeneratedCameraDevice, which stamps each
 * frame with a number. A picture numbered above zero therefore came from the camera, while the
 * window's drawings do not qualify. Each test gets a fresh AppFixture from init(), and cleanup()
 * demands that every expected message and scripted file dialog was used and that no top-level
 * window outlives the test.
 */
#include "gui/common/PhotoBox.h"
#include "gui/recipes/TfrmWebCam.h"
#include "gui/recipes/TfrmZoom.h"
#include "platform/CameraDevice.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"
#include "testing/GeneratedCameraDevice.h"

#include <QCameraDevice>
#include <QImageReader>
#include <QMediaDevices>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

void click(QWidget *widget)
{
    // Clicks the centre of the widget's own rect, so the press and release both land inside it
    // whatever its size.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void click(QWidget *window, const char *name)
{
    click(child<QWidget>(window, QString::fromLatin1(name)));
}

PhotoBox *photo(QWidget *window, const char *name)
{
    return child<PhotoBox>(window, QString::fromLatin1(name));
}

QImage solid(const QSize &size, const QColor &colour)
{
    // The picture is a single plain colour, so the drawing checks can tell the picture's pixels
    // from the background by comparing against one colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Runs `window` modally while `drive` acts on it; the window is closed afterwards in any
// case, so a failed check inside `drive` cannot leave the test waiting.
template <typename T> bool runModal(T &window, const std::function<void(T *)> &drive)
{
    // drive runs on the shown window, and the window is then closed so that exec() below returns.
    // The result is driver.ran(), which every caller wraps in QVERIFY, so a window that never
    // reached the driver fails the test.
    ModalDriver<T> driver([&drive](T *shown) {
        drive(shown);
        shown->close();
    });
    window.exec();
    return driver.ran();
}

// The three states of the camera before a capture: never switched on, still delivering frames, or
// switched off after delivering some.
enum class CameraRun { Never, Running, Stopped };

} // namespace

// The declaration gives CameraRun a metatype, which QTest needs to store it in a data column and
// read it back with QFETCH.
Q_DECLARE_METATYPE(CameraRun)

class TestPhoto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void photoBoxKeepsProportions_data();
    void photoBoxKeepsProportions();
    void photoBoxClicks_data();
    void photoBoxClicks();

    void zoomFillsTheScreenAndClosesOnAClick_data();
    void zoomFillsTheScreenAndClosesOnAClick();

    void webcamLayout_data();
    void webcamLayout();
    void webcamOpensOffAndCentredOverItsOwner();
    void framesAreShownOnTheGuiThread();
    void captureCopiesWhatTheCameraShows_data();
    void captureCopiesWhatTheCameraShows();
    void importHandsTheTargetToTheCard_data();
    void importHandsTheTargetToTheCard();
    void cancelLeavesTheCardAlone();
    void switchingOnWithoutACameraSaysSo();
    void switchingOnAndOffRepeatedly();
    void endingWithAFrameInFlight_data();
    void endingWithAFrameInFlight();
    void savingTheCapturedPhoto_data();
    void savingTheCapturedPhoto();

    void realCameraWithoutACameraStaysOff();

private:
    // Shows the webcam window and waits until the camera has delivered a frame.
    void runCamera(TfrmWebCam &window);
    void importInto(const QImage &picture) { m_imported.append(picture); }

    std::unique_ptr<AppFixture> m_app;
    QList<QImage> m_imported;
};

// A new fixture for each test function and data row keeps camera, dialog and file state from
// leaking between rows.
void TestPhoto::init()
{
    m_app = std::make_unique<AppFixture>();
    m_imported.clear();
}

void TestPhoto::cleanup()
{
    // These checks run before the fixture is reset, because they read the fixture's records. The
    // count after the reset then shows that every window the test created has been destroyed.
    m_app->checkMessages();
    QVERIFY2(m_app->fileDialogs().allUsed(), "a scripted file dialog was not shown");
    m_app.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestPhoto::runCamera(TfrmWebCam &window)
{
    // The camera must be active as soon as the click returns. The first frame arrives later from
    // the frame thread, so the wait is on imgCamera holding a numbered frame rather than the
    // drawing.
    click(&window, "btnAccendi");
    QVERIFY(m_app->camera()->isActive());
    QTRY_VERIFY(GeneratedCameraDevice::frameNumber(photo(&window, "imgCamera")->picture()) > 0);
}

// --- PhotoBox ---------------------------------------------------------------------------------

void TestPhoto::photoBoxKeepsProportions_data()
{
    // Each row gives a picture size and the rectangle it must occupy in a 366 x 274 box. Example,
    // "wide": the scale is min(366/400, 274/100) = 0.915, which gives 366 x 91.5, centred at y =
    // (274 - 91.5) / 2 = 91.25.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("drawn");
    QTest::newRow("wide, shrunk") << QSize(400, 100) << QRectF(0, 91.25, 366, 91.5);
    QTest::newRow("tall, shrunk") << QSize(100, 400) << QRectF(148.75, 0, 68.5, 274);
    // For 40 x 30 the height limits the scale to 274/30. The width is then 40 * 274/30 = 1096/3,
    // and x = (366 - 1096/3) / 2 = 1/3.
    QTest::newRow("small, enlarged") << QSize(40, 30) << QRectF(1 / 3.0, 0, 1096 / 3.0, 274);
}

void TestPhoto::photoBoxKeepsProportions()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, drawn);
    PhotoBox box(QStringLiteral("imgFoto"));
    box.resize(366, 274);
    const QImage red = solid(picture, Qt::red);
    box.setPicture(red);
    QCOMPARE(box.picture(), red); // kept at full size
    const QRectF place = box.pictureRect();
    // A tolerance is used because the expected rectangles contain thirds, which have no exact
    // floating-point value.
    QVERIFY(qAbs(place.x() - drawn.x()) < 1e-6 && qAbs(place.y() - drawn.y()) < 1e-6);
    QVERIFY(qAbs(place.width() - drawn.width()) < 1e-6);
    QVERIFY(qAbs(place.height() - drawn.height()) < 1e-6);

    // Across the middle, the picture fills whole pixels inside its place and nothing outside.
    const QImage shown = box.grab().toImage();
    // Half of 366 and half of 274: the column and row through the box's centre, which always cross
    // the picture.
    const int midX = 183;
    const int midY = 137;
    for (int y = 0; y < shown.height(); ++y) {
        const bool isRed = shown.pixelColor(midX, y) == QColor(Qt::red);
        // Rows wholly inside the picture must be red, and rows that end before its top or start
        // after its bottom must not be. A partly covered edge row is left unchecked. Example: with
        // top 91.25, row 92 must be red, row 91 is skipped, and row 90 (90 + 1 < 91.25) must not
        // be red.
        if (y >= qCeil(drawn.top()) && y < qFloor(drawn.bottom()))
            QVERIFY2(isRed, qPrintable(QStringLiteral("row %1").arg(y)));
        else if (y + 1 < drawn.top() || y > drawn.bottom())
            QVERIFY2(!isRed, qPrintable(QStringLiteral("row %1").arg(y)));
    }
    for (int x = 0; x < shown.width(); ++x) {
        const bool isRed = shown.pixelColor(x, midY) == QColor(Qt::red);
        if (x >= qCeil(drawn.left()) && x < qFloor(drawn.right()))
            QVERIFY2(isRed, qPrintable(QStringLiteral("column %1").arg(x)));
        else if (x + 1 < drawn.left() || x > drawn.right())
            QVERIFY2(!isRed, qPrintable(QStringLiteral("column %1").arg(x)));
    }
}

void TestPhoto::photoBoxClicks_data()
{
    // clicked is emitted only for a left button pressed and released inside the box. A release at
    // x = 150 lies outside the 100-wide box.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("left click") << Qt::LeftButton << QPoint(50, 50) << true;
    QTest::newRow("right click") << Qt::RightButton << QPoint(50, 50) << false;
    QTest::newRow("released outside") << Qt::LeftButton << QPoint(150, 50) << false;
}

void TestPhoto::photoBoxClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, clicked);
    PhotoBox box(QStringLiteral("imgFoto"));
    box.resize(100, 100);
    QSignalSpy spy(&box, &PhotoBox::clicked);
    QTest::mousePress(&box, button, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(&box, button, Qt::NoModifier, releaseAt);
    QCOMPARE(spy.size(), clicked ? 1 : 0);
}

// --- Zoom -------------------------------------------------------------------------------------

void TestPhoto::zoomFillsTheScreenAndClosesOnAClick_data()
{
    // Both the photo and the panel around it must close the zoom window.
    QTest::addColumn<QString>("clicked");
    QTest::newRow("on the photo") << QStringLiteral("imgFoto");
    QTest::newRow("on the panel") << QStringLiteral("panContainer");
}

void TestPhoto::zoomFillsTheScreenAndClosesOnAClick()
{
    QFETCH(QString, clicked);
    const QImage picture = solid({1600, 1200}, QColor(0xE3, 0x6A, 0x3C));
    TfrmZoom zoom(nullptr, picture);
    bool closedByClick = false;
    QVERIFY(runModal<TfrmZoom>(zoom, [&](TfrmZoom *shown) {
        QCOMPARE(shown->windowTitle(),
                 QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        QVERIFY(shown->isModal());
        QVERIFY(shown->isMaximized());
        auto *panel = child<QWidget>(shown, QStringLiteral("panContainer"));
        auto *imgFoto = child<PhotoBox>(shown, QStringLiteral("imgFoto"));
        // The panel is the screen size less 60 x 90 and is centred in the maximised window.
        // imgFoto fills the panel from its origin, and the picture keeps its proportions inside
        // it.
        const QSize expected = shown->screen()->geometry().size() - QSize(60, 90);
        QCOMPARE(panel->size(), expected);
        QCOMPARE(imgFoto->geometry(), QRect(QPoint(0, 0), expected));
        QCOMPARE(panel->x(), (shown->width() - expected.width()) / 2);
        QCOMPARE(panel->y(), (shown->height() - expected.height()) / 2);
        QCOMPARE(imgFoto->picture(), picture);
        QCOMPARE(imgFoto->pictureRect().size(),
                 QSizeF(picture.size()).scaled(QSizeF(expected), Qt::KeepAspectRatio));
        click(child<QWidget>(shown, clicked));
        // This is read before runModal's own close, so it shows that the click alone hid the
        // window.
        closedByClick = !shown->isVisible();
    }));
    QVERIFY(closedByClick);
}

// --- Webcam -----------------------------------------------------------------------------------

void TestPhoto::webcamLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    // Each row is a control's object name, its rectangle in window coordinates and, for buttons,
    // its caption. Rows for panels and photos leave the text empty.
    auto row = [](const char *name, QRect place, const QString &text = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << text;
    };
    row("panCamera", {16, 16, 382, 290});
    row("imgCamera", {24, 24, 366, 274});
    row("panTarget", {408, 16, 382, 290});
    row("imgTarget", {416, 24, 366, 274});
    row("btnAccendi", {16, 312, 382, 34}, QStringLiteral("Accendi webcam"));
    row("btnSpegni", {16, 352, 382, 34}, QStringLiteral("Spegni webcam"));
    row("btnCattura", {408, 312, 188, 34}, QStringLiteral("Cattura foto"));
    row("btnSalvaFotogramma", {603, 312, 188, 34}, QStringLiteral("Salva foto su disco"));
    row("btnImportaFoto", {408, 352, 188, 34}, QStringLiteral("Importa foto in scheda"));
    row("btnClose", {603, 352, 188, 34}, QStringLiteral("Annulla"));
}

void TestPhoto::webcamLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    TfrmWebCam window(m_app->context(), nullptr, {});
    QCOMPARE(window.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(window.size(), QSize(807, 405));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    auto *control = child<QWidget>(&window, name);
    // The control's origin is mapped to window coordinates, so nested controls are compared by
    // where they sit in the window, not within their parent.
    QCOMPARE(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()), place);
    // Only push buttons have their caption, font and cursor checked. Other controls fail the cast
    // and are compared by place alone.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestPhoto::webcamOpensOffAndCentredOverItsOwner()
{
    QWidget owner;
    owner.setGeometry(20, 30, 760, 520); // within the 800 x 600 offscreen screen
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TfrmWebCam window(m_app->context(), &owner, {});
    QVERIFY(runModal<TfrmWebCam>(window, [&](TfrmWebCam *shown) {
        // The window creates the camera but must not start it. framesStarted stays zero until the
        // first switch-on.
        QVERIFY(m_app->camera() && !m_app->camera()->isActive());
        QCOMPARE(m_app->camera()->framesStarted(), 0);
        // Only the height can be checked: the window is wider than the offscreen screen, which
        // holds it against its left edge.
        QVERIFY(qAbs(shown->geometry().center().y() - owner.geometry().center().y()) <= 1);
        // The webcam drawing on the left and kept aside, the photo-camera drawing on the right.
        const QImage webcam = photo(shown, "imgBianco")->picture();
        // imgBianco holds the webcam drawing and stays hidden. The same image appears in
        // imgCamera, and imgTarget starts with a different picture of the same size.
        QVERIFY(photo(shown, "imgBianco")->isHidden());
        QCOMPARE(webcam.size(), QSize(366, 274));
        QCOMPARE(photo(shown, "imgCamera")->picture(), webcam);
        QCOMPARE(photo(shown, "imgTarget")->picture().size(), QSize(366, 274));
        QVERIFY(photo(shown, "imgTarget")->picture() != webcam);
        // The focus starts on the first button and moves in the window's order.
        QStringList order;
        QWidget *at = QApplication::focusWidget();
        // The focus chain is circular. The loop therefore stops after six names, skips widgets
        // that take no Tab focus, and stops early if the chain runs out.
        for (int step = 0; step < 6 && at; ++step) {
            order.append(at->objectName());
            at = at->nextInFocusChain();
            while (at && !(at->focusPolicy() & Qt::TabFocus))
                at = at->nextInFocusChain();
        }
        QCOMPARE(order, (QStringList{u"btnAccendi"_s, u"btnCattura"_s, u"btnSalvaFotogramma"_s,
                                     u"btnSpegni"_s, u"btnImportaFoto"_s, u"btnClose"_s}));
    }));
}

void TestPhoto::framesAreShownOnTheGuiThread()
{
    // Atomic, because the frameReady lambda runs on the frame thread while this thread reads the
    // counts.
    std::atomic<int> emittedOffTheFrameThread = 0;
    std::atomic<int> shownOffTheGuiThread = 0;
    std::atomic<int> shown = 0;
    TfrmWebCam window(m_app->context(), nullptr, {});
    window.show();
    GeneratedCameraDevice *camera = m_app->camera();
    // Without a context object both run where the signal is emitted.
    connect(camera, &CameraDevice::frameReady, [&](const QImage &) {
        // Counts any emission of frameReady that did not come from the camera's own frame thread.
        if (QThread::currentThread() != camera->frameThread())
            ++emittedOffTheFrameThread;
    });
    auto *imgCamera = photo(&window, "imgCamera");
    connect(imgCamera, &PhotoBox::pictureChanged, [&] {
        ++shown;
        // Counts any picture update that did not run on the GUI thread. Since the frame thread is
        // shown below to be a different thread, a frame handed straight to the widget would be
        // caught here.
        if (QThread::currentThread() != qApp->thread())
            ++shownOffTheGuiThread;
    });

    runCamera(window);
    // Waiting for three updates makes sure several frames crossed threads, not just the first.
    QTRY_VERIFY(shown >= 3);
    click(&window, "btnSpegni");
    QVERIFY(!camera->isActive());
    QVERIFY(camera->frameThread() != qApp->thread());
    QCOMPARE(emittedOffTheFrameThread.load(), 0);
    QCOMPARE(shownOffTheGuiThread.load(), 0);
    // The picture left on screen must be one of the frames the camera actually emitted, so its
    // number cannot exceed the emitted count.
    QVERIFY(GeneratedCameraDevice::frameNumber(imgCamera->picture()) <= camera->framesEmitted());
}

void TestPhoto::captureCopiesWhatTheCameraShows_data()
{
    QTest::addColumn<CameraRun>("run");
    QTest::newRow("camera never switched on") << CameraRun::Never;
    QTest::newRow("camera running") << CameraRun::Running;
    QTest::newRow("camera switched off") << CameraRun::Stopped;
}

void TestPhoto::captureCopiesWhatTheCameraShows()
{
    QFETCH(CameraRun, run);
    TfrmWebCam window(m_app->context(), nullptr, {});
    window.show();
    if (run != CameraRun::Never)
        runCamera(window);
    if (run == CameraRun::Stopped)
        click(&window, "btnSpegni");
    // The drawing is read before the capture, so it can be compared with the captured picture in
    // the "never switched on" row.
    const QImage drawing = photo(&window, "imgBianco")->picture();
    click(&window, "btnCattura");
    const QImage target = photo(&window, "imgTarget")->picture();
    // Capture copies whatever imgCamera shows in every state. That is the drawing when the camera
    // never ran, and the last frame when it is running or was switched off.
    QCOMPARE(target, photo(&window, "imgCamera")->picture());
    if (run == CameraRun::Never)
        QCOMPARE(target, drawing);
    else
        QVERIFY(GeneratedCameraDevice::frameNumber(target) > 0);
}

void TestPhoto::importHandsTheTargetToTheCard_data()
{
    QTest::addColumn<bool>("cameraRuns");
    QTest::addColumn<bool>("captured");
    QTest::addColumn<bool>("imported");
    QTest::newRow("a captured frame") << true << true << true;
    QTest::newRow("nothing captured: the card keeps its photo") << true << false << false;
    QTest::newRow("the drawing captured: the card keeps its photo") << false << true << false;
}

void TestPhoto::importHandsTheTargetToTheCard()
{
    QFETCH(bool, cameraRuns);
    QFETCH(bool, captured);
    QFETCH(bool, imported);
    bool cameraOffWhenImported = false;
    // The import callback records whether the camera was already stopped at the moment of import,
    // then keeps the picture.
    TfrmWebCam window(m_app->context(), nullptr, [&](const QImage &picture) {
        cameraOffWhenImported = !m_app->camera()->isActive();
        importInto(picture);
    });
    QImage expected;
    bool closedByImport = false;
    QVERIFY(runModal<TfrmWebCam>(window, [&](TfrmWebCam *shown) {
        if (cameraRuns)
            runCamera(*shown);
        if (captured) {
            click(shown, "btnCattura");
            expected = photo(shown, "imgTarget")->picture();
            // The frame number tells a captured camera frame from a captured drawing. It is above
            // zero only when the camera ran.
            QCOMPARE(GeneratedCameraDevice::frameNumber(expected) > 0, cameraRuns);
        }
        // Import closes the window in every row. The callback is reached only when imgTarget holds
        // a camera frame, so the other rows leave m_imported empty.
        click(shown, "btnImportaFoto");
        closedByImport = !shown->isVisible();
    }));
    QVERIFY(closedByImport);
    QCOMPARE(m_imported.size(), imported ? 1 : 0);
    if (imported) {
        QVERIFY(cameraOffWhenImported);
        QCOMPARE(m_imported.first(), expected);
    }
}

void TestPhoto::switchingOnWithoutACameraSaysSo()
{
    TfrmWebCam window(m_app->context(), nullptr, {});
    window.show();
    // The camera is unplugged after the window is shown but before the switch-on click.
    m_app->camera()->setUnplugged(true);
    const QImage drawing = photo(&window, "imgCamera")->picture();
    // The warning is expected before the click, because the click itself raises it. The fixture
    // then answers it and checks that it was shown.
    m_app->dialogs().expect(Dialogs::Kind::Warning, TfrmWebCam::NoCamera);
    click(&window, "btnAccendi");
    QVERIFY(!m_app->camera()->isActive());
    QCOMPARE(photo(&window, "imgCamera")->picture(), drawing);
}

void TestPhoto::cancelLeavesTheCardAlone()
{
    TfrmWebCam window(m_app->context(), nullptr,
                      [this](const QImage &picture) { importInto(picture); });
    bool closedByCancel = false;
    QVERIFY(runModal<TfrmWebCam>(window, [&](TfrmWebCam *shown) {
        runCamera(*shown);
        click(shown, "btnCattura");
        // Cancel after a capture must both close the window and stop the camera, without calling
        // the import callback.
        click(shown, "btnClose");
        closedByCancel = !shown->isVisible();
        QVERIFY(!m_app->camera()->isActive());
    }));
    QVERIFY(closedByCancel);
    QVERIFY(m_imported.isEmpty());
}

void TestPhoto::switchingOnAndOffRepeatedly()
{
    TfrmWebCam window(m_app->context(), nullptr, {});
    window.show();
    GeneratedCameraDevice *camera = m_app->camera();
    // Ten rounds check that the camera restarts cleanly each time and that repeated clicks on
    // either button are ignored.
    for (int round = 0; round < 10; ++round) {
        const int before = camera->framesEmitted();
        click(&window, "btnAccendi");
        click(&window, "btnAccendi"); // already on: nothing changes
        QVERIFY(camera->isActive());
        QTRY_VERIFY(camera->framesEmitted() > before);
        click(&window, "btnSpegni");
        QVERIFY(!camera->isActive());
        click(&window, "btnSpegni");
        // Whatever was on its way is taken, and nothing more begins.
        QTRY_COMPARE(camera->framesEmitted(), camera->framesStarted());
    }
}

void TestPhoto::endingWithAFrameInFlight_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("Spegni webcam") << QStringLiteral("btnSpegni");
    QTest::newRow("Annulla") << QStringLiteral("btnClose");
    QTest::newRow("Importa foto in scheda") << QStringLiteral("btnImportaFoto");
    // The empty name means no button is pressed: the window is destroyed while the camera runs
    // with a frame held.
    QTest::newRow("window destroyed with the camera on") << QString();
}

void TestPhoto::endingWithAFrameInFlight()
{
    QFETCH(QString, ending);
    auto window = std::make_unique<TfrmWebCam>(m_app->context(), nullptr, [](const QImage &) {});
    window->show();
    QPointer<GeneratedCameraDevice> camera = m_app->camera();
    runCamera(*window);
    // The frame thread now waits for this thread, which acts before serving it.
    QVERIFY(camera->waitForFrameInFlight());
    if (!ending.isEmpty()) {
        click(child<QWidget>(window.get(), ending));
        QVERIFY(!camera->isActive());
        // Whatever the ending, the held frame must be delivered or dropped, and no new frame may
        // start.
        QTRY_COMPARE(camera->framesEmitted(), camera->framesStarted());
        if (ending == u"btnSpegni") {
            const int before = camera->framesEmitted();
            // After the switch-off the camera is switched on again and another frame is held, so
            // the destruction below also happens with a frame in flight.
            click(window.get(), "btnAccendi");
            QTRY_VERIFY(camera->framesEmitted() > before);
            QVERIFY(camera->waitForFrameInFlight());
        }
    }
    window.reset();
    // QPointer becomes null when its object is deleted, so this shows the camera was destroyed
    // with the window.
    QVERIFY(camera.isNull()); // the camera goes with its window
}

void TestPhoto::savingTheCapturedPhoto_data()
{
    // answer is the file name the scripted dialog returns; empty means the dialog was cancelled.
    // existing puts a non-image file at that path first.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QByteArray>("format"); // of the file written, empty for none
    QTest::newRow("new Jpeg file") << QStringLiteral("Foto.jpg") << false << QByteArray("jpeg");
    QTest::newRow("replaces a file") << QStringLiteral("Foto.jpg") << true << QByteArray("jpeg");
    QTest::newRow("format by extension")
        << QStringLiteral("Foto.png") << false << QByteArray("png");
    QTest::newRow("cancelled") << QString() << false << QByteArray();
    QTest::newRow("folder missing") << QStringLiteral("manca/Foto.jpg") << false << QByteArray();
    QTest::newRow("unknown extension") << QStringLiteral("Foto.zzz") << false << QByteArray();
}

void TestPhoto::savingTheCapturedPhoto()
{
    QFETCH(QString, answer);
    QFETCH(bool, existing);
    QFETCH(QByteArray, format);
    QTemporaryDir folder;
    // The path goes inside a temporary folder, so the file count at the end sees only what the
    // save wrote.
    const QString path = answer.isEmpty() ? QString() : folder.filePath(answer);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    // The answer is scripted before the click that opens the dialog. cleanup fails if the dialog
    // is never shown.
    m_app->fileDialogs().answer(path);

    TfrmWebCam window(m_app->context(), nullptr, {});
    window.show();
    runCamera(window);
    // Switching off before the capture freezes imgTarget on one frame, which the save can then be
    // compared against.
    click(&window, "btnSpegni");
    click(&window, "btnCattura");
    auto *imgTarget = photo(&window, "imgTarget");
    const QImage captured = imgTarget->picture();
    click(&window, "btnSalvaFotogramma");

    const auto &shown = m_app->fileDialogs().log();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(shown[0].filter, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(shown[0].proposedName, QStringLiteral("Foto.jpg"));
    QVERIFY(shown[0].save);

    // A save fails when a name was given but no file came out, as with a missing folder or an
    // unknown extension. Only then is imgTarget reset to the imgBianco drawing. A cancel leaves
    // the captured frame in place.
    const bool failed = !answer.isEmpty() && format.isEmpty();
    QCOMPARE(imgTarget->picture(), failed ? photo(&window, "imgBianco")->picture() : captured);
    if (!format.isEmpty()) {
        // QImageReader detects the format from the file's contents, so the "replaces a file" row
        // proves the old text was overwritten. The size shows the frame was saved at camera
        // resolution, not at the box's size.
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), GeneratedCameraDevice::FrameSize);
    } else if (!answer.isEmpty()) {
        QVERIFY(!QFile::exists(path));
    }
    // Exactly one file after a save, since a replacement leaves no second file, and none after a
    // cancel or a failure.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), format.isEmpty() ? 0 : 1);
}

// --- The real camera --------------------------------------------------------------------------

void TestPhoto::realCameraWithoutACameraStaysOff()
{
    // This test needs a machine with no video input and is skipped where one exists.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    QtCameraDevice camera;
    QSignalSpy frames(&camera, &CameraDevice::frameReady);
    camera.start();
    QVERIFY(!camera.isActive());
    camera.stop();
    QVERIFY(!camera.isActive());
    // Processing events lets any queued frameReady signal arrive before the spy is counted.
    QCoreApplication::processEvents();
    QCOMPARE(frames.size(), 0);
}

QTEST_MAIN(TestPhoto)
#include "test_photo.moc"
