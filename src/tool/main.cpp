#include "tool/ArchiveKind.h"
#include "tool/Commands.h"
#include "tool/Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

namespace {

const QString UsageText = QStringLiteral(
    "Uso: zafferina-tool [--folder CARTELLA] COMANDO\n"
    "\n"
    "Comandi:\n"
    "  dump recipes|menus           scrive tutte le schede come JSON sull'uscita standard\n"
    "  import recipes|menus FILE    accoda all'archivio le schede del file JSON\n"
    "                               (- per leggerle dall'ingresso standard)\n"
    "  check                        controlla archivi, foto e password senza cambiare nulla\n"
    "  print-recipe N FILE.pdf [--senza-foto]\n"
    "                               stampa in PDF la scheda ricetta numero N\n"
    "  print-menu N FILE.pdf        stampa in PDF il menu numero N\n"
    "\n"
    "Opzioni:\n"
    "  --folder CARTELLA   lavora sulla cartella indicata invece che su quella del programma\n"
    "  --help              mostra questo aiuto");

constexpr QStringView FolderOption = u"--folder";
constexpr QStringView FolderAssignment = u"--folder=";

struct CommandLine
{
    QString folder;
    QStringList words;
    bool help = false;
    bool withoutPhoto = false;
};

bool isNegativeNumber(const QString &argument)
{
    bool number = false;
    argument.toLongLong(&number);
    return number && argument.startsWith(u'-');
}

// Qt's own warnings (fonts, platform plugins) mean nothing to the tool's users and would mix
// with its messages; only a fatal one still goes out.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        Console::err(message);
}

// The words of the command line, or a message saying what is wrong with it.
std::optional<CommandLine> parse(const QStringList &arguments, QString &error)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // "-3" is a card number, wrong as it is, not an option.
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-') ||
            isNegativeNumber(argument)) {
            line.words << argument;
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help" || argument == u"-h") {
            line.help = true;
        } else if (argument == u"--senza-foto") {
            line.withoutPhoto = true;
        } else if (argument == FolderOption || argument.startsWith(FolderAssignment)) {
            QString value = argument.sliced(qMin(argument.size(), FolderAssignment.size()));
            if (argument == FolderOption && ++i < arguments.size())
                value = arguments[i];
            // An empty value, as from an unset variable in a script, must not quietly mean
            // the program folder and its real archives.
            if (value.isEmpty()) {
                error = QStringLiteral("manca la cartella dopo --folder.");
                return std::nullopt;
            }
            line.folder = value;
        } else {
            error = QStringLiteral("opzione sconosciuta: %1").arg(argument);
            return std::nullopt;
        }
    }
    return line;
}

int usageError(const QString &error)
{
    Console::err(QStringLiteral("Errore: ") + error);
    Console::err(QString());
    Console::err(UsageText);
    return Commands::Usage;
}

int run(const CommandLine &line, const QString &folder)
{
    const QStringList &words = line.words;
    if (words.isEmpty())
        return usageError(QStringLiteral("manca il comando."));
    const QString &command = words.first();

    if (command == u"check") {
        if (words.size() > 1)
            return usageError(QStringLiteral("check non vuole altri argomenti."));
        return Commands::checkFolder(folder);
    }
    if (command == u"print-recipe" || command == u"print-menu") {
        if (words.size() != 3)
            return usageError(
                QStringLiteral("%1 vuole il numero della scheda e il file PDF.").arg(command));
        bool ok = false;
        const qint64 number = words[1].toLongLong(&ok);
        if (!ok || number < 1)
            return usageError(QStringLiteral("numero di scheda non valido: %1").arg(words[1]));
        if (command == u"print-menu" && line.withoutPhoto)
            return usageError(QStringLiteral("--senza-foto vale solo per print-recipe."));
        return command == u"print-recipe"
                   ? Commands::printRecipe(folder, number, words[2], !line.withoutPhoto)
                   : Commands::printMenu(folder, number, words[2]);
    }
    if (line.withoutPhoto)
        return usageError(QStringLiteral("--senza-foto vale solo per print-recipe."));
    if (command != u"dump" && command != u"import")
        return usageError(QStringLiteral("comando sconosciuto: %1").arg(command));

    if (words.size() < 2)
        return usageError(QStringLiteral("%1 vuole l'archivio: recipes o menus.").arg(command));
    const ArchiveKind *kind = ArchiveKind::find(words[1]);
    if (!kind)
        return usageError(
            QStringLiteral("archivio sconosciuto: %1 (si usa recipes o menus).").arg(words[1]));

    if (command == u"dump") {
        if (words.size() > 2)
            return usageError(QStringLiteral("troppi argomenti per dump."));
        return Commands::dumpArchive(folder, *kind);
    }
    if (words.size() < 3)
        return usageError(QStringLiteral("import vuole il file JSON da leggere."));
    if (words.size() > 3)
        return usageError(QStringLiteral("troppi argomenti per import."));
    return Commands::importArchive(folder, *kind, words[2]);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // JSON goes out byte for byte, without line endings rewritten.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Printed pages need fonts and pictures, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session there is no runtime folder; a private one keeps Qt quiet.
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime =
            QDir::temp().filePath(QStringLiteral("zafferina-tool-runtime-%1").arg(::getuid()));
        if (QDir().mkpath(runtime)) {
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
#endif
    qInstallMessageHandler(quietQt);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zafferina-tool"));

    QString error;
    const std::optional<CommandLine> line = parse(QCoreApplication::arguments(), error);
    if (!line)
        return usageError(error);
    if (line->help) {
        Console::out(UsageText);
        return Console::flushOut() ? Commands::Success : Commands::Failure;
    }
    const QString folder =
        line->folder.isEmpty() ? QCoreApplication::applicationDirPath() : line->folder;
    // A mistyped folder must not read as an empty archive.
    if (!QFileInfo(folder).isDir())
        return usageError(QStringLiteral("la cartella %1 non esiste.").arg(folder));
    return run(*line, folder);
}
