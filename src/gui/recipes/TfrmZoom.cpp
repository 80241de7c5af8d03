#include "gui/recipes/TfrmZoom.h"

#include "gui/common/GradientBackground.h"
#include "gui/common/PhotoBox.h"
#include "reports/art/Artwork.h"

#include <QMouseEvent>
#include <QScreen>

namespace {
// What the screen keeps around the photo: room for the frame, the title bar and the task bar.
constexpr QSize ScreenMargins{60, 90};
} // namespace

TfrmZoom::TfrmZoom(QWidget *owner, const QImage &photo) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    setWindowIcon(Artwork::programIcon());
    GradientBackground::apply(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    setModal(true);
    setWindowState(Qt::WindowMaximized);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->installEventFilter(this);
    m_imgFoto = new PhotoBox(QStringLiteral("imgFoto"), m_panel);
    m_imgFoto->setPicture(photo);
    m_imgFoto->setCursor(Qt::PointingHandCursor);
    connect(m_imgFoto, &PhotoBox::clicked, this, &QDialog::close);
}

bool TfrmZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmZoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placePhoto();
}

void TfrmZoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placePhoto();
}

void TfrmZoom::placePhoto()
{
    // Sized from the whole screen rather than the window, which is still growing to
    // its maximised size when it is first shown.
    if (const QScreen *shown = screen())
        m_panel->resize(shown->geometry().size() - ScreenMargins);
    m_imgFoto->setGeometry(m_panel->rect());
    const QSize room = size() - m_panel->size();
    m_panel->move(room.width() / 2, room.height() / 2);
}
