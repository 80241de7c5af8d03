/*
 * Drives the help, information and splash windows through the launcher, and checks both what they
 * show and what they hand to the shell. Each test runs against a fresh AppFixture whose launcher
 * is shown in init. Cleanup then requires every top-level window to be gone, so each test must
 * close whatever it opens. Modal windows are handled through ModalDriver callbacks, and opened
 * links are read back from the fixture's recorded shell commands. Two table-driven tests build
 * windows through factories to check text contrast and title-bar flags.
 */
#include "core/help/GuideTexts.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/access/TfrmPassword.h"
#include "gui/common/LinkLabel.h"
#include "gui/common/PictureButton.h"
#include "gui/help/TfrmGuida.h"
#include "gui/help/TfrmInfo.h"
#include "gui/help/TfrmSplash.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/output/MenuPrintWindow.h"
#include "gui/output/TfrmCreaRTF.h"
#include "gui/output/TfrmExpMenu.h"
#include "gui/output/TfrmExpRicette.h"
#include "gui/output/TfrmStampaRicette.h"
#include "gui/recipes/TfrmAllegaCartella.h"
#include "gui/recipes/TfrmRicette.h"
#include "gui/recipes/TfrmWebCam.h"
#include "gui/search/TfrmMenuSegnalati.h"
#include "gui/search/TfrmRicetteSegnalate.h"
#include "gui/search/TfrmTrovaMenu.h"
#include "gui/search/TfrmTrovaRicette.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"

#include "core/BuildConfig.h"

#include <QLabel>

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace {

// Clicks three pixels in from the top-left corner, a point inside even small labels and pictures.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
}

// Looks a launcher picture up by its object name; a name that matches nothing gives null.
QWidget *launcherPicture(AppContext &context, const char *name)
{
    return context.avvio()->findChild<PictureButton *>(QString::fromLatin1(name));
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void launcherGuideShowsTheOverview();
    void guidePdfIsQuoted_data();
    void guidePdfIsQuoted();
    void infoStartsAMail();
    void splashOpensTheWebSite();
    void launcherWebBand();
    void linkTurnsOrangeWhileHeld();
    void everyOpeningIsANewWindow();
    void textReadsOnItsBackground_data();
    void textReadsOnItsBackground();
    void fixedWindowsAskForNoTitleBarButtons_data();
    void fixedWindowsAskForNoTitleBarButtons();

private:
    // Rebuilt in init for every test and reset in cleanup; a test may replace it with a fixture of
    // its own.
    std::unique_ptr<AppFixture> m_app;
};

void TestHelp::init()
{
    m_app = std::make_unique<AppFixture>();
    m_app->context().avvio()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->context().avvio()));
}

void TestHelp::cleanup()
{
    // Messages are checked while the fixture still exists; once it is destroyed, no top-level
    // widget may remain.
    m_app->checkMessages();
    m_app.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestHelp::launcherGuideShowsTheOverview()
{
    // The callback receives the guide while it is open and closes it with its button; the test
    // fails unless the callback ran.
    ModalDriver<TfrmGuida> driver([](TfrmGuida *guide) {
        QCOMPARE(guide->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(guide->size(), QSize(670, 572));
        QCOMPARE(guide->lblTitolo()->text(), QStringLiteral("Uno sguardo a Zafferina 3.0."));
        // The editor holds single line feeds where the guide text joins paragraphs with CR LF
        // pairs, so the expected text is converted before the comparison.
        QCOMPARE(
            guide->txtGuida()->toPlainText(),
            GuideTexts::overview().text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(guide->txtGuida()->isReadOnly());
        QVERIFY(guide->txtGuida()->verticalScrollBar()->maximum() > 0); // the text scrolls
        click(guide->findChild<QPushButton *>(QStringLiteral("btnChiudi")));
    });
    click(launcherPicture(m_app->context(), "imgGuida"));
    QVERIFY(driver.ran());
}

void TestHelp::guidePdfIsQuoted_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("byIcon");
    // The blank in the second folder name is what makes the quotes around the path matter; both
    // rows expect them.
    QTest::newRow("plain folder, link") << QStringLiteral("Zafferina") << false;
    QTest::newRow("folder with blanks, icon") << QStringLiteral("Le mie ricette") << true;
}

void TestHelp::guidePdfIsQuoted()
{
    QFETCH(QString, folderName);
    QFETCH(bool, byIcon);
    // Replaces the fixture made in init, so that its data folder carries the row's name.
    m_app = std::make_unique<AppFixture>(folderName);
    ModalDriver<TfrmGuida> driver([byIcon](TfrmGuida *guide) {
        click(byIcon ? guide->findChild<QWidget *>(QStringLiteral("imgPDF"))
                     : guide->findChild<QWidget *>(QStringLiteral("lnkWeb")));
        QVERIFY(guide->isVisible()); // the window stays open
        guide->close();
    });
    // Opened directly with a short title and text, since only the PDF controls are exercised.
    TfrmGuida::showTopic(m_app->context(), nullptr, QStringLiteral("Titolo."),
                         QStringLiteral("Testo"));
    QVERIFY(driver.ran());
    const QString pdf = QDir::toNativeSeparators(m_app->file(QStringLiteral("Guida.pdf")));
    // Either control must pass the shell exactly one command: the guide PDF's native path inside
    // double quotes.
    QCOMPARE(m_app->shell().commands(), QStringList{u'"' + pdf + u'"'});
}

void TestHelp::infoStartsAMail()
{
    // Native separators, because that is how the information text shows the path.
    const QString folder = QDir::toNativeSeparators(m_app->folder());
    ModalDriver<TfrmInfo> driver([folder](TfrmInfo *info) {
        QCOMPARE(info->windowTitle(), QStringLiteral(" Informazioni su Zafferina 3.0"));
        // The data folder in use is named, free to wrap after each separator.
        QString about = info->findChild<QLabel *>(QStringLiteral("lblInformazioni"))->text();
        // Zero-width spaces (U+200B) are removed before searching, and the folder is HTML-escaped
        // because the label's text is compared in escaped form.
        QVERIFY2(about.remove(QChar(0x200B)).contains(folder.toHtmlEscaped()), qPrintable(about));
        QCOMPARE(info->findChild<QLabel *>(QStringLiteral("lnkWeb"))->text(),
                 QString::fromUtf16(BuildConfig::SupportMail));
        click(info->findChild<QWidget *>(QStringLiteral("imgEmail")));
        click(info->findChild<QPushButton *>(QStringLiteral("btnChiudi")));
    });
    click(launcherPicture(m_app->context(), "imgInfo"));
    QVERIFY(driver.ran());
    // Clicking the mail icon must hand the shell one quoted mailto link with a fixed subject and
    // body; the close button adds no command.
    QCOMPARE(
        m_app->shell().commands(),
        QStringList{QStringLiteral("\"mailto:") + QString::fromUtf16(BuildConfig::SupportMail) +
                    QStringLiteral("?subject=Software Zafferina 3.0&body=Salve, desidererei "
                                   "avere le seguenti informazioni sul software in oggetto:\"")});
}

void TestHelp::splashOpensTheWebSite()
{
    ModalDriver<TfrmSplash> driver([](TfrmSplash *splash) {
        QCOMPARE(splash->windowTitle(),
                 QStringLiteral(" Zafferina 3.0 - ") + QString::fromUtf16(BuildConfig::Maker));
        click(splash->findChild<QWidget *>(QStringLiteral("lnkWeb")));
        click(splash->findChild<QWidget *>(QStringLiteral("imgWeb")));
        click(splash->findChild<QPushButton *>(QStringLiteral("btnChiudi")));
    });
    click(launcherPicture(m_app->context(), "imgCopyright"));
    QVERIFY(driver.ran());
    const QString web = QString::fromUtf16(BuildConfig::WebAddress);
    // The link and the picture each open the same address, so two equal commands are expected.
    QCOMPARE(m_app->shell().commands(), (QStringList{web, web}));
}

void TestHelp::launcherWebBand()
{
    click(launcherPicture(m_app->context(), "imgSito"));
    // The launcher's web band opens the address directly, with no window in between.
    QCOMPARE(m_app->shell().commands(), QStringList{QString::fromUtf16(BuildConfig::WebAddress)});
}

void TestHelp::linkTurnsOrangeWhileHeld()
{
    TfrmInfo info(m_app->context(), m_app->context().avvio());
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto *link = info.findChild<LinkLabel *>(QStringLiteral("lnkWeb"));
    auto *icon = info.findChild<QWidget *>(QStringLiteral("imgEmail"));
    // Pressing either the link itself or the mail icon must turn the link to its held colour.
    for (QWidget *pressed : {static_cast<QWidget *>(link), icon}) {
        QCOMPARE(link->colour(), LinkLabel::Rest);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(link->colour(), LinkLabel::Held);
        // Released away from the link: dark blue again, and nothing opens.
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
        QCOMPARE(link->colour(), LinkLabel::Rest);
    }
    // Every release happened away from the pressed control, so no command may have reached the
    // shell.
    QVERIFY(m_app->shell().commands().isEmpty());
}

void TestHelp::everyOpeningIsANewWindow()
{
    // A QPointer turns null once its window is deleted, which is how the check after the loop sees
    // that each window was destroyed.
    QList<QPointer<TfrmInfo>> seen;
    for (int opening = 0; opening < 2; ++opening) {
        ModalDriver<TfrmInfo> driver([&seen](TfrmInfo *info) {
            seen.append(info);
            info->close();
        });
        click(launcherPicture(m_app->context(), "imgInfo"));
        QVERIFY(driver.ran());
    }
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isNull() && seen[1].isNull()); // destroyed on closing
    // No dialog may stay behind as a hidden child of the launcher.
    QVERIFY(m_app->context().avvio()->findChildren<QDialog *>().isEmpty());
}

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them.
double luminance(const QColor &colour)
{
    // Converts a channel from 0 to 1 into linear light: values up to 0.03928 are only scaled,
    // larger ones go through the power curve.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // White gives 1.0; dark blue 0x00008B gives about 0.0722 × 0.258 ≈ 0.019, since red and green
    // are zero.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 offsets keep the ratio between 1 and 21: white on black is 1.05 / 0.05 = 21, and
    // white on dark blue is about 1.05 / 0.069 ≈ 15.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

using DialogFactory = std::function<QDialog *(AppContext &)>;
Q_DECLARE_METATYPE(DialogFactory)

void TestHelp::textReadsOnItsBackground_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("ink");
    // Windows are made without a parent, so the test owns each one outright.
    const DialogFactory splash = [](AppContext &c) { return new TfrmSplash(c, nullptr); };
    const DialogFactory info = [](AppContext &c) { return new TfrmInfo(c, nullptr); };
    const QColor darkBlue(0x00, 0x00, 0x8B);
    QTest::newRow("splash: web link") << splash << QStringLiteral("lnkWeb") << darkBlue;
    QTest::newRow("information: text")
        << info << QStringLiteral("lblInformazioni") << QColor(Qt::white);
    QTest::newRow("information: mail link") << info << QStringLiteral("lnkWeb") << darkBlue;
}

void TestHelp::textReadsOnItsBackground()
{
    QFETCH(DialogFactory, make);
    QFETCH(QString, control);
    QFETCH(QColor, ink);
    // Owned here and deleted when the test returns, before cleanup counts the top-level widgets.
    const std::unique_ptr<QDialog> window(make(m_app->context()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *label = child<QLabel>(window.get(), control);
    // What lies behind the text: the window drawn without it.
    const QString text = label->text();
    // The text is emptied before grabbing so that every pixel tested is background, then it is put
    // back.
    label->setText(QString());
    const QImage shot = window->grab().toImage();
    label->setText(text);
    // The label's rectangle in window coordinates, the same coordinates as the grabbed image.
    const QRect area(label->mapTo(window.get(), QPoint(0, 0)), label->size());
    // 21 is the highest ratio the formula can give, so each pixel can only lower it.
    double worst = 21;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            worst = qMin(worst, contrast(ink, shot.pixelColor(x, y)));
    }
    // Every background pixel under the label must reach a ratio of at least 4.5; the failure
    // message gives the worst one found.
    QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst)));
}

// Makes a window of one class as its opener does, or hands out the single instance.
using WindowFactory = std::function<QWidget *(AppContext &, std::unique_ptr<QWidget> &)>;
Q_DECLARE_METATYPE(WindowFactory)

void TestHelp::fixedWindowsAskForNoTitleBarButtons_data()
{
    QTest::addColumn<WindowFactory>("make");
    QTest::addColumn<bool>("modal");
    // Wraps a constructor so the new window lands in the test's owner pointer and is deleted when
    // the test ends.
    const auto dialog = [](auto make) {
        return WindowFactory([make](AppContext &c, std::unique_ptr<QWidget> &owned) {
            owned.reset(make(c));
            return owned.get();
        });
    };
    // Wraps an accessor for a window the context keeps; the owner pointer is left empty, so the
    // test never deletes that window.
    const auto single = [](auto get) {
        return WindowFactory([get](AppContext &c, std::unique_ptr<QWidget> &) { return get(c); });
    };
    // clang-format off
    QTest::newRow("login") << single([](AppContext &c) -> QWidget * { return c.password(); })
                           << false;
    QTest::newRow("change password")
        << single([](AppContext &c) -> QWidget * { return c.cambiaPassword(); }) << false;
    QTest::newRow("guide") << dialog([](AppContext &c) { return new TfrmGuida(c, c.avvio()); })
                           << true;
    QTest::newRow("information")
        << dialog([](AppContext &c) { return new TfrmInfo(c, c.avvio()); }) << true;
    QTest::newRow("splash") << dialog([](AppContext &c) { return new TfrmSplash(c, c.avvio()); })
                            << true;
    QTest::newRow("attachments")
        << dialog([](AppContext &c) { return new TfrmAllegaCartella(c, c.ricette()); }) << true;
    QTest::newRow("webcam") << dialog([](AppContext &c) {
        return new TfrmWebCam(c, c.ricette(), [](const QImage &) {});
    }) << true;
    QTest::newRow("recipe search")
        << dialog([](AppContext &c) { return new TfrmTrovaRicette(c, c.ricette()); }) << true;
    QTest::newRow("menu search")
        << dialog([](AppContext &c) { return new TfrmTrovaMenu(c, c.menu()); }) << true;
    QTest::newRow("flagged recipes")
        << dialog([](AppContext &c) { return new TfrmRicetteSegnalate(c, c.ricette()); }) << true;
    QTest::newRow("flagged menus")
        << dialog([](AppContext &c) { return new TfrmMenuSegnalati(c, c.menu()); }) << true;
    QTest::newRow("recipe export")
        << dialog([](AppContext &c) { return new TfrmExpRicette(c, c.ricette()); }) << true;
    QTest::newRow("menu export")
        << dialog([](AppContext &c) { return new TfrmExpMenu(c, c.menu()); }) << true;
    QTest::newRow("recipe printing")
        << dialog([](AppContext &c) { return new TfrmStampaRicette(c, c.ricette()); }) << true;
    QTest::newRow("RTF export")
        << dialog([](AppContext &c) { return new TfrmCreaRTF(c, c.ricette()); }) << true;
    QTest::newRow("menu printing")
        << dialog([](AppContext &c) { return new TfrmStampaMenu(c, c.menu()); }) << true;
    QTest::newRow("menu preview")
        << dialog([](AppContext &c) { return new TfrmAnteprimaMenu(c, c.menu()); }) << true;
    // clang-format on
}

void TestHelp::fixedWindowsAskForNoTitleBarButtons()
{
    QFETCH(WindowFactory, make);
    QFETCH(bool, modal);
    std::unique_ptr<QWidget> owned;
    // After a single-instance row, owned stays empty, so nothing belonging to the context is
    // deleted when the test ends.
    QWidget *window = make(m_app->context(), owned);
    const Qt::WindowFlags flags = window->windowFlags();
    // A dialog to the window manager, which then offers no minimise or maximise; with a title
    // bar that the program customises, so no button is asked for.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
          Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint})
        QVERIFY(!flags.testFlag(button));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // A modal window stays over its owner, so it cannot be lost behind the program; minimised
    // by a window manager all the same, it comes straight back.
    if (modal) {
        // A modal window must have an owner to stay above.
        QVERIFY(window->parentWidget());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setWindowState(Qt::WindowMinimized);
        // QTRY_VERIFY polls until the window is no longer minimised, and fails if its timeout
        // passes first.
        QTRY_VERIFY(!window->isMinimized());
        window->hide();
    }
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
