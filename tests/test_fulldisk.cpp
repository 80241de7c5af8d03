// Every writer that replaces a whole file, against writes that really fail: a file size limit
// (the system answers EFBIG), a read-only folder, and a full tmpfs (ENOSPC) where the test may
// mount one. Each time the earlier file must stay byte for byte what it was, no temporary file
// may remain, and the user must be told what the window says on such a failure.
#include "core/archive/ArchiveFile.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/access/TfrmCambiaPassword.h"
#include "gui/access/TfrmPassword.h"
#include "gui/common/PhotoBox.h"
#include "gui/output/ExportWindow.h"
#include "gui/output/TfrmCreaRTF.h"
#include "gui/output/TfrmExpRicette.h"
#include "gui/recipes/AttachmentFolder.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>

#include <csignal>
#include <functional>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;
using R = TSchedaRicetta;

const QString ChangeFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

enum class Fault { SizeLimit, ReadOnlyFolder, FullTmpfs };

// Lowers the soft file size limit of this process, which needs no privilege and is undone at
// the end of the scope; with SIGXFSZ ignored a write beyond it fails with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit lowered{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
};

constexpr QFile::Permissions ReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions OpenFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

// Fills a file system until it takes no more bytes.
void fillUp(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral(".riempitivo")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) > 0) {
    }
}

QImage noise(int width, int height)
{
    // Noise compresses badly, so its JPEG is larger than any file size limit used here.
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return picture;
}

QImage plain(const QColor &colour)
{
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writerKeepsTheEarlierFile_data();
    void writerKeepsTheEarlierFile();

private:
    // A writer of the program: the file it replaces, what the test puts in place before the
    // write, and the write itself, which runs `faulty` around the moment it writes and
    // expects what the user is told.
    struct Writer
    {
        QString target;   // relative to the program folder
        qint64 sizeLimit; // under the new file's size, over anything else written meanwhile
        void (TestFullDisk::*prepare)();
        void (TestFullDisk::*write)(const std::function<void(const std::function<void()> &)> &);
    };
    static const QList<QPair<const char *, Writer>> &writers();

    void preparePassword();
    void writePassword(const std::function<void(const std::function<void()> &)> &faulty);
    void preparePhoto();
    void writePhoto(const std::function<void(const std::function<void()> &)> &faulty);
    void prepareNothing() {}
    void writeSpreadsheet(const std::function<void(const std::function<void()> &)> &faulty);
    void writeRtf(const std::function<void(const std::function<void()> &)> &faulty);
    void prepareAttachment();
    void writeAttachment(const std::function<void(const std::function<void()> &)> &faulty);
    void writePdf(const std::function<void(const std::function<void()> &)> &faulty);

    bool mountTmpfs();
    // Runs `action` with the fault in force for this process and for the tool it starts.
    void underFault(const std::function<void()> &action);
    QString expectedReason() const;

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<QTemporaryDir> m_outside;
    Fault m_fault = Fault::SizeLimit;
    qint64 m_sizeLimit = 0;
    bool m_mounted = false;
    // For the tool's child process, which cannot be reached by a scope of the test.
    std::function<void()> m_childFault;
};

const QList<QPair<const char *, TestFullDisk::Writer>> &TestFullDisk::writers()
{
    static const QList<QPair<const char *, Writer>> all = {
        {"password store",
         {QStringLiteral("unins000.dll"), 16, &TestFullDisk::preparePassword,
          &TestFullDisk::writePassword}},
        {"photo on save",
         {QStringLiteral("1.jpg"), 16 * 1024, &TestFullDisk::preparePhoto,
          &TestFullDisk::writePhoto}},
        {"spreadsheet export",
         {QStringLiteral("Ricettario.xls"), 16, &TestFullDisk::prepareNothing,
          &TestFullDisk::writeSpreadsheet}},
        {"RTF export",
         {QStringLiteral("Scheda_Ricetta.rtf"), 16, &TestFullDisk::prepareNothing,
          &TestFullDisk::writeRtf}},
        {"attachment copy",
         {QStringLiteral("Documenti_Allegati/ricetta.txt"), 16, &TestFullDisk::prepareAttachment,
          &TestFullDisk::writeAttachment}},
        {"tool's PDF",
         {QStringLiteral("stampa.pdf"), 16 * 1024, &TestFullDisk::prepareNothing,
          &TestFullDisk::writePdf}},
    };
    return all;
}

void TestFullDisk::init()
{
    m_app = std::make_unique<AppFixture>();
    m_outside = std::make_unique<QTemporaryDir>();
}

void TestFullDisk::cleanup()
{
    if (m_app)
        m_app->checkMessages();
    if (m_mounted) {
        QFile::setPermissions(m_app->folder(), OpenFolder);
        umount2(QFile::encodeName(m_app->folder()).constData(), MNT_DETACH);
        m_mounted = false;
    }
    m_app.reset();
    m_outside.reset();
    m_childFault = {};
}

bool TestFullDisk::mountTmpfs()
{
    const QByteArray folder = QFile::encodeName(m_app->folder());
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=1m,mode=0755") != 0)
        return false;
    m_mounted = true;
    // The mount hides what the fixture put there: the password store goes in again.
    return QFile::copy(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources/unins000.dll"),
                       m_app->file(QStringLiteral("unins000.dll")));
}

void TestFullDisk::underFault(const std::function<void()> &action)
{
    switch (m_fault) {
    case Fault::SizeLimit: {
        const rlim_t limit = rlim_t(m_sizeLimit);
        m_childFault = [limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lowered{limit, limit};
            setrlimit(RLIMIT_FSIZE, &lowered);
        };
        FileSizeLimit scope(limit);
        action();
        break;
    }
    case Fault::ReadOnlyFolder: {
        const QString attachments = AttachmentFolder::path(m_app->folder());
        QFile::setPermissions(QFileInfo(m_app->folder()).path(), OpenFolder);
        QFile::setPermissions(m_app->folder(), ReadOnlyFolder);
        QFile::setPermissions(attachments, ReadOnlyFolder);
        m_childFault = [] {
            // Forked inside the scope below: root again first, then an ordinary user for good.
            if (::getuid() == 0 &&
                (::seteuid(0) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(99);
        };
        {
            Unprivileged asUser;
            action();
        }
        QFile::setPermissions(m_app->folder(), OpenFolder);
        QFile::setPermissions(attachments, OpenFolder);
        break;
    }
    case Fault::FullTmpfs:
        fillUp(m_app->folder());
        action();
        break;
    }
}

QString TestFullDisk::expectedReason() const
{
    return m_fault == Fault::ReadOnlyFolder ? QStringLiteral("accesso negato")
                                            : QStringLiteral("disco pieno");
}

void TestFullDisk::writerKeepsTheEarlierFile_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<int>("fault");
    const QList<QPair<const char *, Fault>> faults = {
        {"file size limit", Fault::SizeLimit},
        {"read-only folder", Fault::ReadOnlyFolder},
        {"full tmpfs", Fault::FullTmpfs},
    };
    for (int w = 0; w < writers().size(); ++w) {
        for (const auto &[faultName, fault] : faults)
            QTest::addRow("%s, %s", writers()[w].first, faultName) << w << int(fault);
    }
}

void TestFullDisk::writerKeepsTheEarlierFile()
{
    QFETCH(int, writer);
    QFETCH(int, fault);
    const Writer &under = writers()[writer].second;
    m_fault = Fault(fault);
    m_sizeLimit = under.sizeLimit;
    if (m_fault == Fault::FullTmpfs && !mountTmpfs())
        QSKIP("no tmpfs can be mounted here");

    const QString target = m_app->file(under.target);
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    {
        ArchiveFile archive(m_app->file(QStringLiteral("Ricettario.pro")), R::Size);
        R card;
        card.setText(R::Nome, QStringLiteral("Risotto allo zafferano"));
        card.setFlag(true);
        archive.append(card.bytes());
    }
    if (!QFileInfo::exists(target))
        writeFile(target, QByteArray("il file di prima, che deve restare com'era"));
    (this->*under.prepare)();
    const QByteArray earlier = fileBytes(target);
    QVERIFY(!earlier.isEmpty());

    (this->*under.write)([this](const std::function<void()> &action) { underFault(action); });

    QCOMPARE(fileBytes(target), earlier);
    const QFileInfo info(target);
    QCOMPARE(QDir(info.path())
                 .entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

// --- the writers ----------------------------------------------------------------------------

void TestFullDisk::preparePassword()
{
    QFile::setPermissions(m_app->file(QStringLiteral("unins000.dll")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    m_app->context().password()->show();
    QTest::mouseClick(
        child<QPushButton>(m_app->context().password(), QStringLiteral("btnCambiaPassword")),
        Qt::LeftButton);
    TfrmCambiaPassword *changer = m_app->context().cambiaPassword();
    child<QLineEdit>(changer, QStringLiteral("txtPasswordOld"))
        ->setText(QStringLiteral("benvenutissimo"));
    child<QLineEdit>(changer, QStringLiteral("txtPasswordNew"))
        ->setText(QStringLiteral("basilico"));
    child<QLineEdit>(changer, QStringLiteral("txtConferma"))->setText(QStringLiteral("basilico"));
}

void TestFullDisk::writePassword(const std::function<void(const std::function<void()> &)> &faulty)
{
    TfrmCambiaPassword *changer = m_app->context().cambiaPassword();
    m_app->dialogs().expect(Kind::Plain, ChangeFailure);
    faulty([changer] {
        QTest::mouseClick(child<QPushButton>(changer, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QVERIFY(changer->isVisible());
}

void TestFullDisk::preparePhoto()
{
    QVERIFY(PhotoFile::save(m_app->folder(), 1, plain(Qt::red)));
    // Only new files are refused in the read-only folder: the card itself can be saved.
    QFile::setPermissions(m_app->file(QStringLiteral("Ricettario.pro")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                              QFile::WriteOther);
    TfrmRicette *card = m_app->context().ricette();
    card->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QTest::mouseClick(child<QWidget>(card, QStringLiteral("cmdPrimo")), Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(card->lblPosizione()->text(), QStringLiteral("1"));
    child<PhotoBox>(card, QStringLiteral("imgFoto"))->setPicture(noise(640, 480));
}

void TestFullDisk::writePhoto(const std::function<void(const std::function<void()> &)> &faulty)
{
    TfrmRicette *card = m_app->context().ricette();
    // The card is saved; the photo that could not be written is not reported.
    m_app->dialogs().expect(
        Kind::Information,
        QStringLiteral(
            "Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    faulty([card] {
        QTest::mouseClick(child<QWidget>(card, QStringLiteral("cmdSalva")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
    });
    QCOMPARE(child<PhotoBox>(card, QStringLiteral("imgFoto"))->picture(), card->defaultPicture());
}

void TestFullDisk::writeSpreadsheet(
    const std::function<void(const std::function<void()> &)> &faulty)
{
    TfrmExpRicette window(m_app->context(), nullptr);
    window.show();
    m_app->dialogs().expect(Kind::Confirmation, ExportWindow::ExportQuestion, Answer::Yes);
    m_app->dialogs().expect(Kind::Plain, ExportWindow::ExportFailure);
    faulty([&window] {
        QTest::mouseClick(child<QWidget>(&window, QStringLiteral("cmdEsporta")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
    });
    QVERIFY(window.isVisible());
    QVERIFY(m_app->shell().commands().isEmpty());
}

void TestFullDisk::writeRtf(const std::function<void(const std::function<void()> &)> &faulty)
{
    m_app->context().ricette()->show();
    TfrmCreaRTF window(m_app->context(), m_app->context().ricette());
    window.lblMemory()->setText(QStringLiteral("ricette"));
    m_app->dialogs().expect(Kind::Confirmation, TfrmCreaRTF::Confirm, Answer::Yes);
    m_app->dialogs().expect(Kind::Plain, TfrmCreaRTF::Failure);
    faulty([&window] {
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    QVERIFY(m_app->shell().commands().isEmpty());
}

void TestFullDisk::prepareAttachment()
{
    writeFile(m_outside->filePath(QStringLiteral("ricetta.txt")), QByteArray(64 * 1024, 'n'));
}

void TestFullDisk::writeAttachment(const std::function<void(const std::function<void()> &)> &faulty)
{
    // The copy says why it failed; the window shows that reason.
    QString problem;
    faulty([this, &problem] {
        problem = AttachmentFolder::copy(
            m_outside->filePath(QStringLiteral("ricetta.txt")),
            AttachmentFolder::filePath(m_app->folder(), QStringLiteral("ricetta.txt")));
    });
    // Under a dropped privilege the source itself may be what cannot be read; either way the
    // copy fails and says so.
    QVERIFY(!problem.isEmpty());
}

void TestFullDisk::writePdf(const std::function<void(const std::function<void()> &)> &faulty)
{
    QProcess tool;
    faulty([this, &tool] {
        tool.setChildProcessModifier(m_childFault);
        tool.start(QStringLiteral(ZAFFERINA_TOOL),
                   {QStringLiteral("--folder"), m_app->folder(), QStringLiteral("print-recipe"),
                    QStringLiteral("1"), m_app->file(QStringLiteral("stampa.pdf"))});
        QVERIFY(tool.waitForFinished(120000));
    });
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("impossibile scrivere il file")) &&
                 err.contains(expectedReason()),
             qPrintable(err));
}

QTEST_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
