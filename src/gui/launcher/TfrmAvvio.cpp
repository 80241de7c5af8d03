/*
 * Builds the launcher: a gradient window with a centred panel, then one PictureButton for each
 * entry of Pictures. Each button's SVG is filled with the maker and web values. Only entries named
 * in the actions table become clickable, and their clicked signal is tied to a member handler. Tab
 * order, first focus and F1 are then set. The handlers show a card window maximized and hide the
 * launcher, open the info, splash or guide dialog modally, open the web address, or ask the
 * context to quit. Closing the window also asks the context to quit.
 */
#include "gui/launcher/TfrmAvvio.h"

#include "core/help/GuideTexts.h"
#include "gui/common/ButtonShortcuts.h"
#include "gui/common/GradientBackground.h"
#include "gui/common/PictureButton.h"
#include "gui/common/ShapeRect.h"
#include "gui/context/AppContext.h"
#include "gui/help/TMisc.h"
#include "gui/help/TfrmGuida.h"
#include "gui/help/TfrmInfo.h"
#include "gui/help/TfrmSplash.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"
#include "reports/art/Artwork.h"

#include "core/BuildConfig.h"

#include <QCloseEvent>

namespace {

using Handler = void (TfrmAvvio::*)();

// name is both the object name and the key looked up in the actions table. art is the file stem
// under :/art/launcher/. place is in panel coordinates.
struct LauncherPicture
{
    const char16_t *name;
    const char16_t *art;
    QRect place;
};

// The launcher's pictures on panContainer, back to front.
const LauncherPicture Pictures[] = {
    {u"imgInfo", u"info", {14, 14, 30, 30}},
    {u"imgGuida", u"help", {952, 16, 29, 28}},
    {u"icoLogo", u"logo", {64, 22, 94, 67}},
    {u"icoTitolo01", u"title", {164, 24, 763, 66}},
    {u"imgSottotitolo", u"subtitle", {17, 100, 961, 22}},
    {u"imgRicette", u"recipes", {64, 154, 368, 368}},
    {u"imgMenu", u"menu", {548, 154, 368, 368}},
    {u"btnRicette", u"button_recipes", {34, 532, 442, 79}},
    {u"btnMenu", u"button_menu", {518, 532, 442, 79}},
    {u"imgSito", u"web", {17, 628, 961, 22}},
    {u"imgCopyright", u"copyright", {16, 660, 23, 22}},
    {u"imgEsci", u"exit", {960, 662, 17, 18}},
};

} // namespace

TfrmAvvio::TfrmAvvio(AppContext &context) : m_context(context)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Zafferina 3.0"));
    setWindowIcon(Artwork::programIcon());
    GradientBackground::apply(this, QColor(0x67, 0x92, 0xB7), Qt::white);
    resize(ClientSize);
    buildPanel();
}

void TfrmAvvio::buildPanel()
{
    m_panContainer = FixedWindow::centredPanel(this, PanelSize);
    new ShapeRect(QStringLiteral("shpSfondo"), {4, 4, 986, 684}, Qt::white, Qt::white,
                  m_panContainer);

    // Handed to Artwork::svg with every picture, so any launcher artwork can carry the maker and
    // the web address.
    const QList<QPair<QString, QString>> maker = {
        {QStringLiteral("MAKER"), QString::fromUtf16(BuildConfig::Maker)},
        {QStringLiteral("WEB"),
         Artwork::displayAddress(QString::fromUtf16(BuildConfig::WebAddress))},
    };
    // The picture and the button of each archive share one handler, so either of them opens the
    // same window.
    const QHash<QString, Handler> actions = {
        {QStringLiteral("imgInfo"), &TfrmAvvio::imgInfoClick},
        {QStringLiteral("imgGuida"), &TfrmAvvio::imgGuidaClick},
        {QStringLiteral("imgRicette"), &TfrmAvvio::imgRicetteClick},
        {QStringLiteral("btnRicette"), &TfrmAvvio::imgRicetteClick},
        {QStringLiteral("imgMenu"), &TfrmAvvio::imgMenuClick},
        {QStringLiteral("btnMenu"), &TfrmAvvio::imgMenuClick},
        {QStringLiteral("imgSito"), &TfrmAvvio::imgSitoClick},
        {QStringLiteral("imgCopyright"), &TfrmAvvio::imgCopyrightClick},
        {QStringLiteral("imgEsci"), &TfrmAvvio::imgEsciClick},
    };
    for (const LauncherPicture &picture : Pictures) {
        const QString name = QString::fromUtf16(picture.name);
        // For example, "button_recipes" becomes ":/art/launcher/button_recipes.svg".
        const QString art = QStringLiteral(":/art/launcher/%1.svg").arg(QStringView(picture.art));
        auto *button = new PictureButton(name, Artwork::svg(art, maker), m_panContainer);
        button->setGeometry(picture.place);
        // QHash::value returns a null member pointer for a missing key, so icoLogo, icoTitolo01
        // and imgSottotitolo stay plain, non-clickable pictures.
        if (const Handler handler = actions.value(name)) {
            button->setClickable(true);
            connect(button, &PictureButton::clicked, this, handler);
        }
    }
    // Called after the loop, because it finds the buttons by name among the panel's children.
    reachWithKeyboard();
}

void TfrmAvvio::reachWithKeyboard()
{
    // Tab goes through the choices once each (the pictures above the two buttons repeat them),
    // Space or Enter opens the one in focus, and F1 the guide as in the card windows.
    QWidget *previous = nullptr;
    // Every name in this list is created from Pictures above. The first one, btnRicette, takes the
    // initial focus.
    for (const char16_t *name : {u"btnRicette", u"btnMenu", u"imgInfo", u"imgGuida", u"imgSito",
                                 u"imgCopyright", u"imgEsci"}) {
        auto *button = m_panContainer->findChild<PictureButton *>(QString::fromUtf16(name));
        button->setKeyboardReachable(true);
        if (previous)
            setTabOrder(previous, button);
        else
            button->setFocus();
        previous = button;
    }
    ButtonShortcuts::install(this, {{QKeySequence(Qt::Key_F1), u"imgGuida"}});
}

// The window is accepted and the quit request is made, so closing from the title bar ends the
// program just as imgEsci does.
void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_context.requestQuit();
}

// The card window belongs to the context. The launcher is only hidden, not destroyed, so it can be
// shown again.
void TfrmAvvio::imgRicetteClick()
{
    m_context.ricette()->showMaximized();
    hide();
}

void TfrmAvvio::imgMenuClick()
{
    m_context.menu()->showMaximized();
    hide();
}

// A modal dialog on the stack, destroyed as soon as exec returns.
void TfrmAvvio::imgInfoClick()
{
    TfrmInfo(m_context, this).exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash(m_context, this).exec();
}

void TfrmAvvio::imgGuidaClick()
{
    const GuideTexts::Topic overview = GuideTexts::overview();
    TfrmGuida::showTopic(m_context, this, overview.title, overview.text());
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(m_context.shell(), QString::fromUtf16(BuildConfig::WebAddress));
}

void TfrmAvvio::imgEsciClick()
{
    m_context.requestQuit();
}
