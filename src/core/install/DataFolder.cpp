#include "core/install/DataFolder.h"

#include "core/access/PasswordStore.h"
#include "core/files/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Where an installed tree keeps the program's read-only data, relative to bin/.
constexpr QStringView SharedData = u"../share/zafferina";
constexpr QStringView InstalledGuide = u"../share/doc/zafferina";

bool writeInitialStore(const QString &folder)
{
    const QByteArray bytes = DataFolder::initialStore();
    return !bytes.isEmpty() &&
           WholeFileWriter::replace(QDir(folder).filePath(PasswordStore::FileName.toString()),
                                    bytes);
}

} // namespace

DataFolder DataFolder::choose(const QString &option, const QString &executableFolder)
{
    if (!option.isEmpty())
        return {QDir::cleanPath(QDir(option).absolutePath()), Source::Option};
    const QString environment = qEnvironmentVariable(EnvironmentVariable);
    if (!environment.isEmpty())
        return {QDir::cleanPath(QDir(environment).absolutePath()), Source::Environment};
    if (!isInstalledTree(executableFolder) && isWritable(executableFolder))
        return {executableFolder, Source::Portable};
    return {userFolder(), Source::User};
}

QString DataFolder::describe() const
{
    switch (m_source) {
    case Source::Option:
        return QStringLiteral("indicata con --folder");
    case Source::Environment:
        return QStringLiteral("indicata dalla variabile %1")
            .arg(QString::fromLatin1(EnvironmentVariable));
    case Source::Portable:
        return QStringLiteral("cartella del programma");
    case Source::User:
        break;
    }
    return QStringLiteral("cartella dei dati dell'utente");
}

bool DataFolder::prepare(QString &error) const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    if (m_source != Source::User) {
        // A mistyped shared folder must not quietly become a new, empty archive.
        if (QFileInfo(m_path).isDir())
            return true;
        error = QStringLiteral("la cartella %1 non esiste.").arg(shown);
        return false;
    }
    // First start: the folder is made with the initial password. A folder already in use keeps
    // whatever store it has, changed or removed, as a portable folder would.
    QDir dir(m_path);
    const bool fresh = !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                    QDir::Hidden | QDir::System);
    if (!fresh)
        return true;
    if (!QDir().mkpath(m_path)) {
        error = QStringLiteral("impossibile creare la cartella dei dati %1.").arg(shown);
        return false;
    }
    if (!writeInitialStore(m_path)) {
        error = QStringLiteral("impossibile scrivere la password iniziale nella cartella %1.")
                    .arg(shown);
        return false;
    }
    return true;
}

bool DataFolder::isWritable(const QString &folder)
{
    // Asked of the file system itself: permission bits say nothing for root, a read-only
    // mount or an access list.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zafferina-XXXXXX")));
    return probe.open();
}

QString DataFolder::userFolder()
{
    // The same folder for the program and the tool, whatever their application names.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zafferina"));
}

bool DataFolder::isInstalledTree(const QString &executableFolder)
{
    return QFileInfo(QDir(executableFolder).filePath(SharedData.toString())).isDir();
}

QByteArray DataFolder::initialStore()
{
    QFile file(QStringLiteral(":/zafferina/unins000.dll"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DataFolder::guideFile(const QString &dataFolder, const QString &executableFolder)
{
    const QString own = QDir(dataFolder).filePath(GuideName.toString());
    const QStringList candidates{
        own, QDir(executableFolder).filePath(GuideName.toString()),
        QDir::cleanPath(QDir(executableFolder)
                            .filePath(QStringLiteral("%1/%2").arg(InstalledGuide, GuideName)))};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return own;
}
