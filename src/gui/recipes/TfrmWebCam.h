#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class AppContext;
class CameraDevice;
class PhotoBox;

// Takes a photo with the webcam: the live picture on the left, the captured one on the
// right, which can be saved to disk or imported into the recipe card.
class TfrmWebCam : public QDialog
{
    Q_OBJECT

public:
    static const QString NoCamera;

    TfrmWebCam(AppContext &context, QWidget *owner,
               std::function<void(const QImage &)> importIntoCard);
    ~TfrmWebCam() override;

    void done(int result) override;

private:
    void buildControls();
    void showFrame(const QImage &frame);
    void startCamera();
    void stopCamera();
    void capture();
    void saveToDisk();
    void importPhoto();
    void cancel();

    AppContext &m_context;
    std::function<void(const QImage &)> m_importIntoCard;
    std::unique_ptr<CameraDevice> m_camera;
    PhotoBox *m_imgCamera = nullptr;
    PhotoBox *m_imgTarget = nullptr;
    PhotoBox *m_imgBianco = nullptr;
    bool m_frameShown = false; // imgCamera shows a frame of the camera, not the drawing
    bool m_captured = false;   // imgTarget holds such a frame, which may go into the card
};
