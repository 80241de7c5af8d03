/*
 * Builds the launcher window: a fixed-size panel, kept centred on a gradient background, that
 * holds a white inset and one picture button for each entry of the Pictures table. Each picture's
 * SVG gets the maker's name and display address as MAKER and WEB substitutions. Pictures with an
 * action become clickable; the recipe, menu and exit ones are connected to slots. Closing the
 * window or clicking the exit picture both go through AppContext::requestQuit, so the run ends the
 * same way from either.
 */
#include "app/TfrmAvvio.h"

#include "app/AppContext.h"
#include "ui/common/Artwork.h"
#include "ui/common/PictureButton.h"

#include "BuildConfig.h"

#include <QCloseEvent>

namespace {

// None marks a purely decorative picture that is never made clickable.
enum class Action { None, Ricette, Menu, Info, Guida, Sito, Copyright, Esci };

// One table row: the button's object name, the SVG base name under the launcher art folder, its
// geometry in panel coordinates, and what a click does.
struct LauncherPicture
{
    const char16_t *name;
    const char16_t *art;
    QRect place;
    Action action;
};

// The launcher's pictures on panContainer, back to front.
const LauncherPicture Pictures[] = {
    {u"imgInfo", u"info", {14, 14, 30, 30}, Action::Info},
    {u"imgGuida", u"help", {952, 16, 29, 28}, Action::Guida},
    {u"icoLogo", u"logo", {64, 22, 94, 67}, Action::None},
    {u"icoTitolo01", u"title", {164, 24, 763, 66}, Action::None},
    {u"imgSottotitolo", u"subtitle", {17, 100, 961, 22}, Action::None},
    {u"imgRicette", u"recipes", {64, 154, 368, 368}, Action::Ricette},
    {u"imgMenu", u"menu", {548, 154, 368, 368}, Action::Menu},
    {u"btnRicette", u"button_recipes", {34, 532, 442, 79}, Action::Ricette},
    {u"btnMenu", u"button_menu", {518, 532, 442, 79}, Action::Menu},
    {u"imgSito", u"web", {17, 628, 961, 22}, Action::Sito},
    {u"imgCopyright", u"copyright", {16, 660, 23, 22}, Action::Copyright},
    {u"imgEsci", u"exit", {960, 662, 17, 18}, Action::Esci},
};

} // namespace

TfrmAvvio::TfrmAvvio(AppContext &context)
    : GradientBackground(QColor(0x67, 0x92, 0xB7), Qt::white), m_context(context)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Zafferina 3.0"));
    setWindowIcon(Artwork::programIcon());
    // The window is sized before the panel exists, and the resizeEvent that follows is what first
    // centres the panel.
    resize(ClientSize);
    buildPanel();
}

void TfrmAvvio::buildPanel()
{
    m_panContainer = new QWidget(this);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->setFixedSize(PanelSize);

    // A white area inset by 4 pixels on each side of the panel, created first so every picture is
    // stacked above it.
    auto *shpSfondo = new QWidget(m_panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(4, 4, 986, 684);
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);

    const QList<QPair<QString, QString>> maker = {
        {QStringLiteral("MAKER"), QString::fromUtf16(BuildConfig::Maker)},
        {QStringLiteral("WEB"), Artwork::displayAddress(QString::fromUtf16(BuildConfig::WebAddress))},
    };
    // Buttons are created in table order, and later siblings are drawn on top of earlier ones, so
    // the table's order is the stacking order.
    for (const LauncherPicture &picture : Pictures) {
        const QString art = QStringLiteral(":/art/launcher/%1.svg").arg(QStringView(picture.art));
        auto *button = new PictureButton(QString::fromUtf16(picture.name), Artwork::svg(art, maker),
                                         m_panContainer);
        button->setGeometry(picture.place);
        // A decorative picture keeps its geometry but gets neither clickability nor a connection.
        if (picture.action == Action::None)
            continue;
        button->setClickable(true);
        switch (picture.action) {
        case Action::Ricette:
            connect(button, &PictureButton::clicked, this, &TfrmAvvio::imgRicetteClick);
            break;
        case Action::Menu:
            connect(button, &PictureButton::clicked, this, &TfrmAvvio::imgMenuClick);
            break;
        case Action::Esci:
            connect(button, &PictureButton::clicked, this, &TfrmAvvio::imgEsciClick);
            break;
        default:
            break; // the information, guide, web-site and splash windows come with the help
        }
    }
}

// Centres the panel in the window: a window 100 pixels wider than the panel puts it at x = 50. In
// a window smaller than the panel the offset is clamped to 0, so the top-left corner stays
// visible.
void TfrmAvvio::resizeEvent(QResizeEvent *event)
{
    GradientBackground::resizeEvent(event);
    const QSize room = size() - PanelSize;
    m_panContainer->move(qMax(0, room.width() / 2), qMax(0, room.height() / 2));
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted, but the run ends only through the context's quit signal.
    event->accept();
    m_context.requestQuit();
}

void TfrmAvvio::imgRicetteClick()
{
    // The recipe card window opens here once it exists.
}

void TfrmAvvio::imgMenuClick()
{
    // The menu card window opens here once it exists.
}

void TfrmAvvio::imgEsciClick()
{
    m_context.requestQuit();
}
