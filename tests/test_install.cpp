// Where the data lives: the one rule shared by the program and the tool.
#include "core/access/PasswordStore.h"
#include "core/install/DataFolder.h"
#include "support/Files.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using Layout = std::function<QString(const QString &root)>; // makes the tree, gives the exe folder
// Each row's layout builds its folders under a test root and returns the folder that serves as the
// executable's.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(DataFolder::Source)

namespace {

// Makes the folder and any missing parents, then returns the path for use in expressions; whether
// mkpath succeeded is not checked.
QString makeFolder(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

// The resource file that a fresh user folder must receive as its password store, read from the
// source tree.
QByteArray initialStoreFile()
{
    return fileBytes(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources/unins000.dll"));
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rule_data();
    void rule();
    void firstStartMakesUserFolderWithInitialStore();
    void userFolderInUseKeepsItsStore();
    void namedFolderMustExist();
    void guideFromDataFolderElseInstalled();

private:
    // A fake home: init points the user data location inside it, so the user folder is always made
    // there.
    QTemporaryDir m_home;
};

void TestInstall::init()
{
    // XDG_DATA_HOME sends the user folder into the temporary home, and the data-folder variable is
    // cleared so the runner's own environment cannot choose a folder.
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(QDir(m_home.path()).filePath(QStringLiteral("data"))));
    qunsetenv(DataFolder::EnvironmentVariable);
}

void TestInstall::cleanup()
{
    // Cleared again because rule sets it for some rows.
    qunsetenv(DataFolder::EnvironmentVariable);
}

void TestInstall::rule_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<DataFolder::Source>("source");

    const Layout portable = [](const QString &root) {
        return makeFolder(root + QStringLiteral("/Zafferina"));
    };
    // The folder keeps only read and execute bits, so an ordinary user cannot write into it.
    const Layout readOnly = [](const QString &root) {
        const QString folder = makeFolder(root + QStringLiteral("/Zafferina"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
        return folder;
    };
    // A user's own prefix: bin/ is writable but belongs to an installed tree.
    const Layout installed = [](const QString &root) {
        makeFolder(root + QStringLiteral("/share/zafferina"));
        return makeFolder(root + QStringLiteral("/bin"));
    };
    // A bare name that inRoot later turns into a path under the test root.
    const QString shared = QStringLiteral("condivisa");
    QTest::newRow("writable portable folder")
        << QString() << QString() << portable << DataFolder::Source::Portable;
    QTest::newRow("read-only program folder")
        << QString() << QString() << readOnly << DataFolder::Source::User;
    QTest::newRow("installed tree")
        << QString() << QString() << installed << DataFolder::Source::User;
    QTest::newRow("environment over portable")
        << QString() << shared << portable << DataFolder::Source::Environment;
    // With both sources given, the option wins even though the environment names another folder.
    QTest::newRow("option over environment")
        << shared << QStringLiteral("altra") << readOnly << DataFolder::Source::Option;
}

void TestInstall::rule()
{
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(Layout, layout);
    QFETCH(DataFolder::Source, source);
    QTemporaryDir root;
    // Only the owner may write under the root, so no other account can create files there.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther);
    const QString executableFolder = layout(root.path());
    const auto inRoot = [&](const QString &name) {
        // An empty name stays empty, meaning that source is not given.
        return name.isEmpty() ? name : QDir(root.path()).filePath(name);
    };
    if (!environment.isEmpty())
        qputenv(DataFolder::EnvironmentVariable, QFile::encodeName(inRoot(environment)));

    // An initial value only; the choice that counts is made inside the block below.
    DataFolder chosen = DataFolder::choose(QString(), QString());
    {
        // Root writes anywhere; a read-only folder only refuses an ordinary user.
        std::optional<Unprivileged> user;
        // Privileges drop only for rows that expect the user folder, and the block ends before the
        // checks, so those run with the original rights.
        if (source == DataFolder::Source::User)
            user.emplace();
        chosen = DataFolder::choose(inRoot(option), executableFolder);
    }
    QCOMPARE(chosen.source(), source);
    const QString expected = source == DataFolder::Source::Option        ? inRoot(option)
                             : source == DataFolder::Source::Environment ? inRoot(environment)
                             : source == DataFolder::Source::Portable    ? executableFolder
                                                                         : DataFolder::userFolder();
    QCOMPARE(chosen.path(), expected);
    // Whatever was chosen must lie inside one of this test's temporary folders.
    QVERIFY(chosen.path().startsWith(m_home.path()) || chosen.path().startsWith(root.path()));
    // Gives the owner write access back, so the read-only layout can be removed together with the
    // temporary tree.
    QFile::setPermissions(executableFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestInstall::firstStartMakesUserFolderWithInitialStore()
{
    // A missing executable folder cannot be portable, so the choice falls to the user folder,
    // which does not exist until prepare makes it.
    const DataFolder folder = DataFolder::choose(QString(), QStringLiteral("/nonexistent/bin"));
    QCOMPARE(folder.source(), DataFolder::Source::User);
    QVERIFY(!QFileInfo::exists(folder.path()));
    QString error;
    QVERIFY2(folder.prepare(error), qPrintable(error));
    const QString store = QDir(folder.path()).filePath(PasswordStore::FileName.toString());
    // prepare must copy the initial store byte for byte; the source must also be non-empty so that
    // the comparison proves something.
    QCOMPARE(fileBytes(store), initialStoreFile());
    QVERIFY(!initialStoreFile().isEmpty());
    // The copied store must accept the first-access password.
    QVERIFY(PasswordStore(folder.path()).matches(u"benvenutissimo"));
}

void TestInstall::userFolderInUseKeepsItsStore()
{
    const DataFolder folder = DataFolder::choose(QString(), QStringLiteral("/nonexistent/bin"));
    makeFolder(folder.path());
    // A store written before prepare must survive it unchanged.
    PasswordStore(folder.path()).write(u"nuova");
    QString error;
    QVERIFY(folder.prepare(error));
    QVERIFY(PasswordStore(folder.path()).matches(u"nuova"));

    // A store removed from a folder in use stays removed: nothing repairs it behind the user.
    QVERIFY(QFile::remove(PasswordStore(folder.path()).path()));
    // A data file now sits in the folder; prepare must still succeed and must not put a store
    // back.
    writeFile(QDir(folder.path()).filePath(QStringLiteral("Ricettario.pro")), {});
    QVERIFY(folder.prepare(error));
    QVERIFY(!QFileInfo::exists(PasswordStore(folder.path()).path()));
}

void TestInstall::namedFolderMustExist()
{
    QTemporaryDir root;
    const QString missing = QDir(root.path()).filePath(QStringLiteral("manca"));
    // The option names a folder that does not exist, with a real folder given as the executable's.
    const DataFolder folder = DataFolder::choose(missing, root.path());
    QString error;
    QVERIFY(!folder.prepare(error));
    // The error must say the folder does not exist, and prepare must not create it.
    QVERIFY2(error.contains(QStringLiteral("non esiste")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestInstall::guideFromDataFolderElseInstalled()
{
    QTemporaryDir root;
    const QString bin = makeFolder(root.path() + QStringLiteral("/bin"));
    const QString data = makeFolder(root.path() + QStringLiteral("/data"));
    // The installed copy sits under share/doc beside bin, as in an installed tree.
    const QString installed = makeFolder(root.path() + QStringLiteral("/share/doc/zafferina")) +
                              QStringLiteral("/Guida.pdf");
    const QString own = data + QStringLiteral("/Guida.pdf");
    QCOMPARE(DataFolder::guideFile(data, bin), own); // none: the shell says nothing
    // Traced in order: with no copy anywhere the data folder's path is returned; the installed
    // copy alone wins; a copy beside the executable outranks it; the data folder's own copy
    // outranks both.
    writeFile(installed, "%PDF");
    QCOMPARE(DataFolder::guideFile(data, bin), installed);
    writeFile(bin + QStringLiteral("/Guida.pdf"), "%PDF");
    QCOMPARE(DataFolder::guideFile(data, bin), bin + QStringLiteral("/Guida.pdf"));
    writeFile(own, "%PDF");
    QCOMPARE(DataFolder::guideFile(data, bin), own);
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
