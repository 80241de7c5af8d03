/*
 * Entry point of the command-line tool. main prepares the environment for an offscreen Qt GUI
 * application, silences Qt's messages, parses the arguments into a CommandLine and answers --help
 * and --version before any folder is touched. It then chooses and prepares the data folder and
 * hands over to run, which checks each command's words and options and calls into Commands or
 * WebCommands. Every wrong use goes through usageError, which prints the error and the usage text
 * and returns the Usage code.
 */
#include "core/BuildConfig.h"
#include "core/install/DataFolder.h"
#include "tool/ArchiveKind.h"
#include "tool/Commands.h"
#include "tool/Console.h"
#include "tool/WebCommands.h"
#include "tool/WindowCommands.h"

#include <QDir>
#include <QFile>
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

// Printed on standard output for --help and on standard error after every usage error.
const QString UsageText = QStringLiteral(
    "Uso: zafferina-tool [--folder CARTELLA] COMANDO\n"
    "\n"
    "Comandi:\n"
    "  dump recipes|menus           scrive tutte le schede come JSON sull'uscita standard\n"
    "  import recipes|menus FILE    accoda all'archivio le schede del file JSON\n"
    "                               (- per leggerle dall'ingresso standard)\n"
    "  check [--json]               controlla cartella, archivi, foto e password senza\n"
    "                               cambiare nulla (--json: il risultato in JSON)\n"
    "  search recipes|menus [--Campo TESTO]...\n"
    "                               cerca come le finestre di ricerca (--Nome, --Portata,\n"
    "                               --Titolo, --Nome01, ...): righe dell'elenco e conteggio\n"
    "  flagged recipes|menus        righe del riepilogo delle schede segnalate\n"
    "  export-xls recipes|menus FILE\n"
    "                               esporta l'archivio nel file del foglio di calcolo\n"
    "  export-rtf N FILE            esporta in RTF la scheda ricetta numero N\n"
    "  print-recipe N FILE.pdf [--senza-foto]\n"
    "                               stampa in PDF la scheda ricetta numero N\n"
    "  print-menu N FILE.pdf        stampa in PDF il menu numero N\n"
    "  import-web FILE...           accoda una scheda per ogni ricetta schema.org delle\n"
    "                               pagine web salvate (.html) o dei file JSON-LD\n"
    "  export-jsonld N|all [FILE]   scrive la scheda N, o tutte, come JSON-LD schema.org\n"
    "                               (sull'uscita standard se manca FILE)\n"
    "\n"
    "Opzioni:\n"
    "  --folder CARTELLA   lavora sulla cartella indicata (oppure quella della variabile\n"
    "                      ZAFFERINA_FOLDER) invece che sulla cartella dei dati del programma\n"
    "  --version           mostra la versione\n"
    "  --help              mostra questo aiuto");

// The two spellings of the folder option: "--folder DIR" as two arguments, or "--folder=DIR" as
// one.
constexpr QStringView FolderOption = u"--folder";
constexpr QStringView FolderAssignment = u"--folder=";

// What parse makes of the arguments: `words` keeps the non-option arguments in order, the first
// being the command; the flags record options seen anywhere on the line.
struct CommandLine
{
    QString folder;
    QStringList words;
    bool help = false;
    bool version = false;
    bool withoutPhoto = false;
    bool json = false;
    Commands::Criteria criteria; // --Field TEXT, for search
};

// "-3" is a number and starts with a minus, so true; "-x" is no number and "5" has no minus, so
// both are false.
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
    // Starts at 1 because argument 0 is the program itself.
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
        } else if (argument == u"--version") {
            line.version = true;
        } else if (argument == u"--senza-foto") {
            line.withoutPhoto = true;
        } else if (argument == u"--json") {
            line.json = true;
        } else if (argument == FolderOption || argument.startsWith(FolderAssignment)) {
            // For "--folder=/data" this slices from index 9 and gives "/data"; for a bare
            // "--folder" the size 8 caps the slice, giving an empty value that the next argument
            // then replaces.
            QString value = argument.sliced(qMin(argument.size(), FolderAssignment.size()));
            // A bare "--folder" at the end keeps the empty value, so it falls into the error
            // below.
            if (argument == FolderOption && ++i < arguments.size())
                value = arguments[i];
            // An empty value, as from an unset variable in a script, must not quietly mean
            // the program folder and its real archives.
            if (value.isEmpty()) {
                error = QStringLiteral("manca la cartella dopo --folder.");
                return std::nullopt;
            }
            line.folder = value;
        } else if (argument.startsWith(u"--") && argument.size() > 2) {
            // A search criterion, named by its record field: --Nome TEXT or --Nome=TEXT.
            const qsizetype equals = argument.indexOf(u'=');
            // "--Nome" as the last argument has no text to take, so it is refused instead of
            // reading past the end.
            if (equals < 0 && i + 1 >= arguments.size()) {
                error = QStringLiteral("manca il testo dopo %1.").arg(argument);
                return std::nullopt;
            }
            // For "--Nome=pane" equals is 6, giving name mid(2, 4) = "Nome" and text "pane";
            // without '=' the name runs to the end and the next argument is consumed as the text.
            line.criteria.append({argument.mid(2, equals < 0 ? -1 : equals - 2),
                                  equals < 0 ? arguments[++i] : argument.mid(equals + 1)});
        } else {
            // A single-dash word other than "-", "-h" or a negative number ends up here.
            error = QStringLiteral("opzione sconosciuta: %1").arg(argument);
            return std::nullopt;
        }
    }
    return line;
}

int usageError(const QString &error)
{
    Console::err(QStringLiteral("Errore: ") + error);
    // The empty line separates the error from the usage text.
    Console::err(QString());
    Console::err(UsageText);
    return Commands::Usage;
}

// Reached only for import-web and export-jsonld, so any command that is not import-web is
// export-jsonld here.
int runWeb(const QStringList &words, const QString &folder)
{
    if (words.first() == u"import-web") {
        if (words.size() < 2)
            return usageError(QStringLiteral("import-web vuole almeno un file da leggere."));
        return WebCommands::importWeb(folder, words.sliced(1));
    }
    if (words.size() < 2 || words.size() > 3)
        return usageError(QStringLiteral("export-jsonld vuole il numero della scheda (o all) e, "
                                         "se si vuole, il file da scrivere."));
    // value(2) gives an empty string when no file was named, which exportJsonLd takes as standard
    // output.
    return WebCommands::exportJsonLd(folder, words[1], words.value(2));
}

int run(const CommandLine &line, const QString &folder)
{
    const QStringList &words = line.words;
    if (words.isEmpty())
        return usageError(QStringLiteral("manca il comando."));
    const QString &command = words.first();
    // Criteria mean anything only to search; for other commands the first is reported as an
    // unknown option, with its "--" restored.
    if (!line.criteria.isEmpty() && command != u"search")
        return usageError(QStringLiteral("opzione sconosciuta: --%1").arg(line.criteria[0].first));
    if (line.json && command != u"check")
        return usageError(QStringLiteral("--json vale solo per check."));

    if (command == u"check") {
        if (words.size() > 1)
            return usageError(QStringLiteral("check non vuole altri argomenti."));
        return Commands::checkFolder(folder, line.json);
    }
    if (command == u"export-rtf") {
        if (words.size() != 3)
            return usageError(QStringLiteral("export-rtf vuole il numero della scheda e il file."));
        bool ok = false;
        const qint64 number = words[1].toLongLong(&ok);
        if (!ok || number < 1)
            return usageError(QStringLiteral("numero di scheda non valido: %1").arg(words[1]));
        return Commands::exportRtf(folder, number, words[2]);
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
    // The print commands have returned by now, so any remaining --senza-foto belongs to a command
    // that cannot use it.
    if (line.withoutPhoto)
        return usageError(QStringLiteral("--senza-foto vale solo per print-recipe."));
    if (command == u"import-web" || command == u"export-jsonld")
        return runWeb(words, folder);
    const QStringList archiveCommands{QStringLiteral("dump"), QStringLiteral("import"),
                                      QStringLiteral("search"), QStringLiteral("flagged"),
                                      QStringLiteral("export-xls")};
    if (!archiveCommands.contains(command))
        return usageError(QStringLiteral("comando sconosciuto: %1").arg(command));

    // From here on words[1] must name the archive, recipes or menus.
    if (words.size() < 2)
        return usageError(QStringLiteral("%1 vuole l'archivio: recipes o menus.").arg(command));
    const ArchiveKind *kind = ArchiveKind::find(words[1]);
    if (!kind)
        return usageError(
            QStringLiteral("archivio sconosciuto: %1 (si usa recipes o menus).").arg(words[1]));

    // These two take exactly three words: command, archive and file.
    if (command == u"import" || command == u"export-xls") {
        if (words.size() < 3)
            return usageError(command == u"import"
                                  ? QStringLiteral("import vuole il file JSON da leggere.")
                                  : QStringLiteral("export-xls vuole il file da scrivere."));
        if (words.size() > 3)
            return usageError(QStringLiteral("troppi argomenti per %1.").arg(command));
        return command == u"import" ? Commands::importArchive(folder, *kind, words[2])
                                    : Commands::exportSpreadsheet(folder, *kind, words[2]);
    }
    // dump, search and flagged take only the command and the archive.
    if (words.size() > 2)
        return usageError(QStringLiteral("troppi argomenti per %1.").arg(command));
    if (command == u"search") {
        const RecordFormat &format = kind->format();
        for (const auto &[name, text] : line.criteria) {
            const int field = format.fieldIndex(name);
            // fieldIndex is negative for unknown names; the flag field is refused as well, since
            // it cannot be a search box.
            if (field < 0 || field == format.flagField)
                return usageError(
                    QStringLiteral("campo sconosciuto per %1: %2").arg(kind->word, name));
        }
        return Commands::search(folder, *kind, line.criteria);
    }
    // Only flagged and dump are left at this point.
    return command == u"flagged" ? Commands::flagged(folder, *kind)
                                 : Commands::dumpArchive(folder, *kind);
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
        // When the folder cannot be made the variable stays unset and Qt is left to complain,
        // unheard.
        if (QDir().mkpath(runtime)) {
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
#endif
    // Installed before the application object, so messages from its construction are already
    // filtered.
    qInstallMessageHandler(quietQt);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zafferina-tool"));

    QString error;
    const std::optional<CommandLine> line = parse(QCoreApplication::arguments(), error);
    if (!line)
        return usageError(error);
    // Help and version are answered before the folder is chosen, so they work even without a
    // usable data folder.
    if (line->help) {
        Console::out(UsageText);
        return Console::flushOut() ? Commands::Success : Commands::Failure;
    }
    if (line->version) {
        Console::out(QStringLiteral("zafferina-tool ") + QString::fromUtf16(BuildConfig::Version));
        return Console::flushOut() ? Commands::Success : Commands::Failure;
    }
    // The program's own rule; a mistyped folder must not read as an empty archive.
    const DataFolder folder =
        DataFolder::choose(line->folder, QCoreApplication::applicationDirPath());
    // A folder that cannot be prepared is a usage error carrying prepare's message.
    if (!folder.prepare(error))
        return usageError(error);
    return run(*line, folder.path());
}
