#include "core/help/GuideTexts.h"
#include "gui/common/LinkLabel.h"
#include "gui/common/PictureButton.h"
#include "gui/help/TfrmGuida.h"
#include "gui/help/TfrmInfo.h"
#include "gui/help/TfrmSplash.h"
#include "gui/launcher/TfrmAvvio.h"
#include "support/AppFixture.h"
#include "support/ModalDriver.h"

#include "core/BuildConfig.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
}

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

private:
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
    m_app->checkMessages();
    m_app.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestHelp::launcherGuideShowsTheOverview()
{
    ModalDriver<TfrmGuida> driver([](TfrmGuida *guide) {
        QCOMPARE(guide->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(guide->size(), QSize(670, 572));
        QCOMPARE(guide->lblTitolo()->text(), QStringLiteral("Uno sguardo a Zafferina 3.0."));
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
    QTest::newRow("plain folder, link") << QStringLiteral("Zafferina") << false;
    QTest::newRow("folder with blanks, icon") << QStringLiteral("Le mie ricette") << true;
}

void TestHelp::guidePdfIsQuoted()
{
    QFETCH(QString, folderName);
    QFETCH(bool, byIcon);
    m_app = std::make_unique<AppFixture>(folderName);
    ModalDriver<TfrmGuida> driver([byIcon](TfrmGuida *guide) {
        click(byIcon ? guide->findChild<QWidget *>(QStringLiteral("imgPDF"))
                     : guide->findChild<QWidget *>(QStringLiteral("lnkWeb")));
        QVERIFY(guide->isVisible()); // the window stays open
        guide->close();
    });
    TfrmGuida::showTopic(m_app->context(), nullptr, QStringLiteral("Titolo."),
                         QStringLiteral("Testo"));
    QVERIFY(driver.ran());
    const QString pdf = QDir::toNativeSeparators(m_app->file(QStringLiteral("Guida.pdf")));
    QCOMPARE(m_app->shell().commands(), QStringList{u'"' + pdf + u'"'});
}

void TestHelp::infoStartsAMail()
{
    const QString folder = QDir::toNativeSeparators(m_app->folder());
    ModalDriver<TfrmInfo> driver([folder](TfrmInfo *info) {
        QCOMPARE(info->windowTitle(), QStringLiteral(" Informazioni su Zafferina 3.0"));
        // The data folder in use is named, free to wrap after each separator.
        QString about = info->findChild<QLabel *>(QStringLiteral("lblInformazioni"))->text();
        QVERIFY2(about.remove(QChar(0x200B)).contains(folder.toHtmlEscaped()), qPrintable(about));
        QCOMPARE(info->findChild<QLabel *>(QStringLiteral("lnkWeb"))->text(),
                 QString::fromUtf16(BuildConfig::SupportMail));
        click(info->findChild<QWidget *>(QStringLiteral("imgEmail")));
        click(info->findChild<QPushButton *>(QStringLiteral("btnChiudi")));
    });
    click(launcherPicture(m_app->context(), "imgInfo"));
    QVERIFY(driver.ran());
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
    QCOMPARE(m_app->shell().commands(), (QStringList{web, web}));
}

void TestHelp::launcherWebBand()
{
    click(launcherPicture(m_app->context(), "imgSito"));
    QCOMPARE(m_app->shell().commands(), QStringList{QString::fromUtf16(BuildConfig::WebAddress)});
}

void TestHelp::linkTurnsOrangeWhileHeld()
{
    TfrmInfo info(m_app->context(), m_app->context().avvio());
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto *link = info.findChild<LinkLabel *>(QStringLiteral("lnkWeb"));
    auto *icon = info.findChild<QWidget *>(QStringLiteral("imgEmail"));
    for (QWidget *pressed : {static_cast<QWidget *>(link), icon}) {
        QCOMPARE(link->colour(), LinkLabel::Rest);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(link->colour(), LinkLabel::Held);
        // Released away from the link: dark blue again, and nothing opens.
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
        QCOMPARE(link->colour(), LinkLabel::Rest);
    }
    QVERIFY(m_app->shell().commands().isEmpty());
}

void TestHelp::everyOpeningIsANewWindow()
{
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
    QVERIFY(m_app->context().avvio()->findChildren<QDialog *>().isEmpty());
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
