#pragma once

#include <QDialog>

class PhotoBox;

// The recipe's photo as large as the screen allows; a click on it closes the window.
class TfrmZoom : public QDialog
{
    Q_OBJECT

public:
    TfrmZoom(QWidget *owner, const QImage &photo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePhoto();

    QWidget *m_panel = nullptr;
    PhotoBox *m_imgFoto = nullptr;
};
