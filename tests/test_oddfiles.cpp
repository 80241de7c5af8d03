// Files that are not what they seem: links that loop or lead nowhere, named pipes, devices,
// endless inputs, a full disk, and the leftovers of an interrupted run. Nothing may hang, be
// written over, or be called by the wrong name.
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/access/TfrmPassword.h"
#include "gui/cards/CardWindow.h"
#include "gui/common/PhotoBox.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/Files.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using Kind = Dialogs::Kind;
using R = TSchedaRicetta;

// What to put under a file's name instead of a file. False when this system does not allow it.
enum class Odd { LoopingLink, DanglingLink, NamedPipe, Folder, DeviceNode };

// Returns whether the entry could be made. toolOnOddArchive requires success for its four kinds,
// while toolNeverWritesOverOddTarget skips a row when creation fails. The looping link points at
// its own name, so following it never ends.
bool makeOdd(const QString &path, Odd odd)
{
    const QByteArray name = QFile::encodeName(path);
    switch (odd) {
    case Odd::LoopingLink:
        return ::symlink(name.constData(), name.constData()) == 0;
    case Odd::DanglingLink:
        // A relative target resolves against the link's own folder, and no test creates
        // "non-esiste" there, so the link always points at nothing.
        return ::symlink("non-esiste", name.constData()) == 0;
    case Odd::NamedPipe:
        return ::mkfifo(name.constData(), 0666) == 0;
    case Odd::Folder:
        return QDir().mkdir(path);
    case Odd::DeviceNode:
        // The null device, made privately in the test's folder.
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    return false;
}

// The kind of directory entry under `path`, links not followed.
mode_t entryType(const QString &path)
{
    // When lstat fails the zeroed struct is kept, so a missing entry yields 0; comparing the type
    // before and after therefore also catches an entry that was removed.
    struct stat entry = {};
    ::lstat(QFile::encodeName(path).constData(), &entry);
    return entry.st_mode & S_IFMT;
}

// Adds one data row per listed kind, named "prefix, kind" and holding the kind as an int; rows
// follow the order of names, not of odds.
void addOddRows(const char *prefix, const QList<Odd> &odds)
{
    const QList<QPair<const char *, Odd>> names = {
        {"looping link", Odd::LoopingLink}, {"dangling link", Odd::DanglingLink},
        {"named pipe", Odd::NamedPipe},     {"folder", Odd::Folder},
        {"device node", Odd::DeviceNode},
    };
    for (const auto &[name, odd] : names) {
        if (odds.contains(odd))
            QTest::addRow("%s, %s", prefix, name) << int(odd);
    }
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the command-line tool built as ZAFFERINA_TOOL with the given arguments and environment.
// childSetup runs in the child before the tool starts, which lets a test change limits or signals
// for the tool alone.
ToolRun runTool(const QStringList &arguments, const std::function<void()> &childSetup = {},
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(ZAFFERINA_TOOL), arguments);
    // Standard input is closed at once, so a tool reading from it sees end of input instead of
    // waiting.
    process.closeWriteChannel();
    // A tool that blocks on a pipe fails the test instead of hanging it.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // After the kill the process is waited for again so it has ended before the QProcess is
        // destroyed; a timeout is reported as exit code -2.
        process.waitForFinished();
        return {-2, {}, QStringLiteral("the tool did not finish")};
    }
    // Both streams are read only after the tool has exited and are decoded as UTF-8.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void writeRecipes(const QString &folder, int count)
{
    ArchiveFile archive(QDir(folder).filePath(QStringLiteral("Ricettario.pro")), R::Size);
    for (int i = 1; i <= count; ++i) {
        R card;
        card.setText(R::Nome, QStringLiteral("Ricetta %1").arg(i));
        card.setFlag(false);
        archive.append(card.bytes());
    }
}

// The whole message the password window must show when its store cannot be read; the dialog
// expectation compares the text as a whole.
const QString ReadFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");

} // namespace

class TestOddFiles : public QObject
{
    Q_OBJECT

private slots:
    void toolOnOddArchive_data();
    void toolOnOddArchive();
    void toolNeverWritesOverOddTarget_data();
    void toolNeverWritesOverOddTarget();
    void importOfEndlessInputStops();
    void fullDiskIsCalledFull();
    void negativeCardNumberIsNoOption();
    void toolKeepsQtQuiet();
    void cardWithoutPhotoIsNoProblem();

    void windowsOnNamedPipes_data();
    void windowsOnNamedPipes();
    void startRemovesOwnLeftovers();
};

// Combines three tool commands with four odd kinds, twelve rows named like "check, named pipe";
// device nodes are not used here.
void TestOddFiles::toolOnOddArchive_data()
{
    QTest::addColumn<int>("odd");
    QTest::addColumn<QStringList>("command");
    const QList<QPair<const char *, Odd>> odds = {{"looping link", Odd::LoopingLink},
                                                  {"dangling link", Odd::DanglingLink},
                                                  {"named pipe", Odd::NamedPipe},
                                                  {"folder", Odd::Folder}};
    const QList<QStringList> commands = {
        {QStringLiteral("dump"), QStringLiteral("recipes")},
        {QStringLiteral("check")},
        {QStringLiteral("print-recipe"), QStringLiteral("1"), QStringLiteral("stampa.pdf")}};
    for (const QStringList &command : commands) {
        for (const auto &[name, odd] : odds)
            QTest::addRow("%s, %s", qPrintable(command.first()), name) << int(odd) << command;
    }
}

void TestOddFiles::toolOnOddArchive()
{
    QFETCH(int, odd);
    QFETCH(QStringList, command);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Ricettario.pro"));
    QVERIFY(makeOdd(archive, Odd(odd)));
    const mode_t before = entryType(archive);
    // The output name of print-recipe is made absolute inside the temporary folder, so the tool
    // never writes into the working directory.
    if (command.first() == u"print-recipe")
        command[2] = dir.filePath(command[2]);

    const ToolRun run = runTool(QStringList{QStringLiteral("--folder"), dir.path()} + command);
    // Exit code 1 and a message naming Ricettario.pro without the "assente" wording mean the tool
    // reports the archive as unusable instead of calling it missing; a dangling link, for example,
    // must not be reported as an absent file.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2((run.out + run.err).contains(QStringLiteral("Ricettario.pro")) &&
                 !(run.out + run.err).contains(QStringLiteral("Ricettario.pro): assente")),
             qPrintable(run.out + run.err));
    // The odd entry must still be the same kind of entry, so the tool neither removed nor replaced
    // it.
    QCOMPARE(entryType(archive), before);
}

void TestOddFiles::toolNeverWritesOverOddTarget_data()
{
    QTest::addColumn<int>("odd");
    addOddRows("print-recipe onto",
               {Odd::LoopingLink, Odd::DanglingLink, Odd::NamedPipe, Odd::Folder, Odd::DeviceNode});
}

// With a valid one-recipe archive, printing onto an odd target must fail with "impossibile
// scrivere il file" and leave the target's entry type as it was.
void TestOddFiles::toolNeverWritesOverOddTarget()
{
    QFETCH(int, odd);
    QTemporaryDir dir;
    writeRecipes(dir.path(), 1);
    const QString target = dir.filePath(QStringLiteral("stampa.pdf"));
    if (!makeOdd(target, Odd(odd)))
        QSKIP("this system does not let the test make such a file");
    const mode_t before = entryType(target);

    const ToolRun run = runTool({QStringLiteral("--folder"), dir.path(),
                                 QStringLiteral("print-recipe"), QStringLiteral("1"), target});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("impossibile scrivere il file")), qPrintable(run.err));
    QCOMPARE(entryType(target), before);
    // Files named after the target plus a suffix, hidden or system ones included, must not be left
    // behind by the failed write.
    QCOMPARE(
        QDir(dir.path())
            .entryList({QStringLiteral("stampa.pdf.*")}, QDir::Files | QDir::Hidden | QDir::System),
        QStringList());
}

// /dev/zero never ends; the tool must stop with an error that mentions the 1 GB limit and must not
// create the archive, and runTool's 60-second wait turns endless reading into a failure.
void TestOddFiles::importOfEndlessInputStops()
{
    QTemporaryDir dir;
    const ToolRun run = runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("import"),
                                 QStringLiteral("recipes"), QStringLiteral("/dev/zero")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("supera 1 GB")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Ricettario.pro"))));
}

void TestOddFiles::fullDiskIsCalledFull()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("schede.json"));
    // Two cards are imported, so under the lowered limit at most one whole record of R::Size bytes
    // fits.
    writeFile(input, R"([{"Nome": "Uno"}, {"Nome": "Due"}])");
    const ToolRun run = runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("import"),
                                 QStringLiteral("recipes"), input},
                                [] {
                                    // The default action of SIGXFSZ would kill the tool; with it
                                    // ignored, a write past RLIMIT_FSIZE fails with EFBIG instead.
                                    // The tool must report that error as "disco pieno", not as an
                                    // unknown error.
                                    std::signal(SIGXFSZ, SIG_IGN);
                                    // A limit of 1.5 * R::Size bytes lets the first record be
                                    // written and makes the second one fail partway.
                                    const rlim_t limit = R::Size + R::Size / 2;
                                    const rlimit lowered{limit, limit};
                                    setrlimit(RLIMIT_FSIZE, &lowered);
                                });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("disco pieno")) &&
                 !run.err.contains(QStringLiteral("Unknown error")),
             qPrintable(run.err));
}

void TestOddFiles::negativeCardNumberIsNoOption()
{
    QTemporaryDir dir;
    // "-3" in the place of a card number must be read as an invalid number, exit code 2, and not
    // as an unknown option, so the message must not mention options.
    const ToolRun run =
        runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("print-recipe"),
                 QStringLiteral("-3"), dir.filePath(QStringLiteral("stampa.pdf"))});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("numero di scheda non valido: -3")),
             qPrintable(run.err));
    QVERIFY(!run.err.contains(QStringLiteral("opzione")));
}

void TestOddFiles::toolKeepsQtQuiet()
{
    QTemporaryDir dir;
    writeRecipes(dir.path(), 1);
    // A runtime folder open to others makes Qt complain on standard error.
    QTemporaryDir runtime;
    // These rights give the runtime folder mode 0705; the successful print must still leave
    // standard error empty.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const ToolRun run =
        runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("print-recipe"),
                 QStringLiteral("1"), dir.filePath(QStringLiteral("stampa.pdf"))},
                {}, environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
}

// The shipped unins000.dll sits next to a two-card archive with no photo files; check must exit 0
// and report the missing photos only as information next to "2 schede (1-2)".
void TestOddFiles::cardWithoutPhotoIsNoProblem()
{
    QTemporaryDir dir;
    writeRecipes(dir.path(), 2);
    QVERIFY(QFile::copy(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources/unins000.dll"),
                        dir.filePath(QStringLiteral("unins000.dll"))));
    const ToolRun run = runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("check")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("Informazione: senza foto")) &&
                 run.out.contains(QStringLiteral("2 schede (1-2)")) &&
                 run.out.contains(QStringLiteral("Esito: nessun problema trovato.")),
             qPrintable(run.out));
}

// --- the windows ----------------------------------------------------------------------------

void TestOddFiles::windowsOnNamedPipes_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::newRow("archive") << QStringLiteral("Ricettario.pro");
    QTest::newRow("photo") << QStringLiteral("1.jpg");
    QTest::newRow("password store") << QStringLiteral("unins000.dll");
}

// Puts a named pipe where the archive, a card's photo or the password store should be and drives
// the window that reads it. Opening a FIFO for reading blocks until a writer appears, and none
// ever does here. The archive case gives an access error, the photo case still loads card 1 with
// the default picture, and the password case gives ReadFailure; afterwards the name must still be
// a pipe.
void TestOddFiles::windowsOnNamedPipes()
{
    QFETCH(QString, pipe);
    AppFixture app;
    // The photo and password cases need a real one-card archive, so that the pipe is the only odd
    // entry.
    if (pipe != u"Ricettario.pro")
        writeRecipes(app.folder(), 1);
    // Any file already at that name is removed first, because mkfifo fails on an existing name.
    QFile::remove(app.file(pipe));
    QVERIFY(makeOdd(app.file(pipe), Odd::NamedPipe));

    if (pipe == u"unins000.dll") {
        TfrmPassword *login = app.context().password();
        login->show();
        child<QLineEdit>(login, QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("benvenutissimo"));
        app.dialogs().expect(Kind::Plain, ReadFailure);
        QTest::mouseClick(child<QPushButton>(login, QStringLiteral("cmdOK")), Qt::LeftButton);
    } else {
        TfrmRicette *card = app.context().ricette();
        card->show();
        if (pipe == u"Ricettario.pro")
            app.dialogs().expect(Kind::Error, CardWindow::AccessFailure);
        QTest::mouseClick(child<QWidget>(card, QStringLiteral("cmdPrimo")), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
        if (pipe == u"1.jpg") {
            QCOMPARE(card->lblPosizione()->text(), QStringLiteral("1"));
            QCOMPARE(child<PhotoBox>(card, QStringLiteral("imgFoto"))->picture(),
                     card->defaultPicture());
        }
    }
    app.checkMessages();
    QCOMPARE(entryType(app.file(pipe)), mode_t(S_IFIFO));
}

void TestOddFiles::startRemovesOwnLeftovers()
{
    AppFixture app;
    const auto leave = [&app](const QString &name, qint64 ageSeconds) {
        const QString path = app.file(name);
        writeFile(path, "avanzo");
        QFile file(path);
        // setFileTime works on an open file, so the file written above is opened again before its
        // time is set.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
    };
    const qint64 day = 24 * 60 * 60;
    leave(QStringLiteral("unins000.dll.aB3xYz"), day); // a password change killed yesterday
    leave(QStringLiteral("12.jpg.Q9w8E7"), day);
    leave(QStringLiteral("Ricettario.xls.k2L3m4"), day);
    leave(QStringLiteral("unins000.dll.Fr35h1"), 5);     // another workstation, right now
    leave(QStringLiteral("Appunti.txt.aB3xYz"), day);    // not the program's own
    leave(QStringLiteral("Ricettario.pro.aB3xYz"), day); // archives are never replaced whole

    app.context().start();
    // QDir::Name sorts the listing, so the expected names are given in alphabetical order.
    QCOMPARE(
        QDir(app.folder()).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("Appunti.txt.aB3xYz"), QStringLiteral("Ricettario.pro.aB3xYz"),
                     QStringLiteral("unins000.dll"), QStringLiteral("unins000.dll.Fr35h1")}));
    app.context().password()->hide();
}

QTEST_MAIN(TestOddFiles)
#include "test_oddfiles.moc"
