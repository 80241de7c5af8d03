#include "gui/recipes/TfrmWebCam.h"

#include "core/archive/PhotoFile.h"
#include "gui/recipes/TfrmRicette.h"

#include "gui/common/Controls.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PhotoBox.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "platform/CameraDevice.h"
#include "reports/art/Artwork.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

const QString TfrmWebCam::NoCamera = QStringLiteral(
    "Nessuna webcam disponibile: collegare una webcam al computer e premere di nuovo "
    "\"Accendi webcam\".");

namespace {

constexpr QSize PictureSize{366, 274};
const QColor FrameFill{0xFF, 0xFF, 0xFF};
const QColor FrameOutline{0x2F, 0x4F, 0x6F};

// A picture framed by a panel, at the panel's place; the picture sits 8 pixels inside.
PhotoBox *framedPicture(QWidget *window, const QString &panelName, const QString &pictureName,
                        const QPoint &at)
{
    auto *panel = new ShapeRect(panelName, {at, PictureSize + QSize(16, 16)}, FrameFill,
                                FrameOutline, window);
    auto *picture = new PhotoBox(pictureName, panel);
    picture->setGeometry({{8, 8}, PictureSize});
    return picture;
}

} // namespace

TfrmWebCam::TfrmWebCam(AppContext &context, QWidget *owner,
                       std::function<void(const QImage &)> importIntoCard)
    : QDialog(owner), m_context(context), m_importIntoCard(std::move(importIntoCard)),
      m_camera(context.makeCamera())
{
    setObjectName(QStringLiteral("frmWebCam"));
    FixedWindow::setup(this, QStringLiteral(" Cattura foto con webcam"), {807, 405});
    GradientBackground::apply(this, QColor(0x4F, 0x73, 0x97), Qt::white);
    buildControls();
    if (m_camera) {
        // The frame thread waits until its frame is on screen: one frame in flight at most,
        // and the pictures are touched only here.
        connect(m_camera.get(), &CameraDevice::frameReady, this, &TfrmWebCam::showFrame,
                Qt::BlockingQueuedConnection);
    }
}

TfrmWebCam::~TfrmWebCam()
{
    // The device's thread may be waiting on a frame posted to us, and destroying the device
    // waits for that thread: cut the line, and drop the posted frame to release it.
    if (m_camera)
        disconnect(m_camera.get(), nullptr, this, nullptr);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_camera.reset();
}

void TfrmWebCam::buildControls()
{
    const QImage webcam = Artwork::picture(QStringLiteral(":/art/cards/webcam.svg"), PictureSize);
    m_imgCamera =
        framedPicture(this, QStringLiteral("panCamera"), QStringLiteral("imgCamera"), {16, 16});
    m_imgCamera->setPicture(webcam);
    m_imgTarget =
        framedPicture(this, QStringLiteral("panTarget"), QStringLiteral("imgTarget"), {408, 16});
    m_imgTarget->setPicture(
        Artwork::picture(QStringLiteral(":/art/cards/camera.svg"), PictureSize));
    // The picture to fall back on when saving fails.
    m_imgBianco = new PhotoBox(QStringLiteral("imgBianco"), this);
    m_imgBianco->setGeometry({{16, 16}, PictureSize});
    m_imgBianco->setPicture(webcam);
    m_imgBianco->hide();

    struct Button
    {
        const char16_t *name;
        const char16_t *text;
        QRect place;
        void (TfrmWebCam::*action)();
    };
    using W = TfrmWebCam;
    // In tab order.
    // clang-format off
    const Button buttons[] = {
        {u"btnAccendi",         u"Accendi webcam",         {16, 312, 382, 34},  &W::startCamera},
        {u"btnCattura",         u"Cattura foto",           {408, 312, 188, 34}, &W::capture},
        {u"btnSalvaFotogramma", u"Salva foto su disco",    {603, 312, 188, 34}, &W::saveToDisk},
        {u"btnSpegni",          u"Spegni webcam",          {16, 352, 382, 34},  &W::stopCamera},
        {u"btnImportaFoto",     u"Importa foto in scheda", {408, 352, 188, 34}, &W::importPhoto},
        {u"btnClose",           u"Annulla",                {603, 352, 188, 34}, &W::cancel},
    };
    // clang-format on
    QWidget *previous = nullptr;
    for (const Button &b : buttons) {
        QPushButton *button =
            Controls::button(this, QString::fromUtf16(b.name), QString::fromUtf16(b.text), b.place,
                             Controls::font(QStringLiteral("Verdana"), 13));
        connect(button, &QPushButton::clicked, this, b.action);
        if (previous)
            setTabOrder(previous, button);
        else
            button->setFocus();
        previous = button;
    }
}

void TfrmWebCam::done(int result)
{
    // However the window closes, the camera goes off with it.
    stopCamera();
    QDialog::done(result);
}

void TfrmWebCam::showFrame(const QImage &frame)
{
    // A frame already on its way when the camera was switched off is not shown.
    if (m_camera && m_camera->isActive()) {
        m_imgCamera->setPicture(frame);
        m_frameShown = true;
    }
}

void TfrmWebCam::startCamera()
{
    if (m_camera)
        m_camera->start();
    if (!m_camera || !m_camera->isActive())
        m_context.dialogs().refused(this, NoCamera);
}

void TfrmWebCam::stopCamera()
{
    if (m_camera)
        m_camera->stop();
}

void TfrmWebCam::capture()
{
    m_imgTarget->setPicture(m_imgCamera->picture());
    m_captured = m_frameShown;
}

void TfrmWebCam::saveToDisk()
{
    const QString path =
        m_context.fileDialogs().saveFile(this, TfrmRicette::PhotoSaveTitle,
                                         TfrmRicette::PhotoSaveFilter, QStringLiteral("Foto.jpg"));
    if (path.isEmpty())
        return;
    if (!PhotoFile::saveAs(m_imgTarget->picture(), path)) {
        m_imgTarget->setPicture(m_imgBianco->picture());
        m_captured = false;
    }
}

void TfrmWebCam::importPhoto()
{
    stopCamera();
    // Without a captured photo the card keeps its own: a drawing is no photo of a dish.
    if (m_importIntoCard && m_captured)
        m_importIntoCard(m_imgTarget->picture());
    close();
}

void TfrmWebCam::cancel()
{
    stopCamera();
    close();
}
