#include "tool/Commands.h"

#include "core/access/PasswordStore.h"
#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/files/FileKind.h"
#include "core/install/DataFolder.h"
#include "tool/ArchiveKind.h"
#include "tool/Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <utility>
#include <vector>

// Everything here only reads: archives are opened with Mode::ReadExisting and the password
// store through its reader, so a check never creates or changes a file.
namespace Commands {

namespace {

// Card numbers met in increasing order, kept as runs so that a whole archive of cards
// without a photo costs one entry and reads as "1-20000".
class CardNumbers
{
public:
    void add(qint64 number)
    {
        if (!m_runs.empty() && m_runs.back().second + 1 == number)
            m_runs.back().second = number;
        else
            m_runs.emplace_back(number, number);
        ++m_count;
    }

    bool isEmpty() const { return m_count == 0; }

    // "3 schede (1-2, 7)", listing at most a screenful of runs.
    QString describe() const
    {
        constexpr size_t MaxRuns = 30;
        QStringList runs;
        for (size_t i = 0; i < qMin(m_runs.size(), MaxRuns); ++i) {
            const auto [first, last] = m_runs[i];
            runs << (first == last ? QString::number(first)
                                   : QStringLiteral("%1-%2").arg(first).arg(last));
        }
        if (m_runs.size() > MaxRuns)
            runs << QStringLiteral("...");
        return QStringLiteral("%1 (%2)").arg(cards(m_count), runs.join(u", "));
    }

    static QString cards(qint64 count)
    {
        return count == 1 ? QStringLiteral("1 scheda") : QStringLiteral("%1 schede").arg(count);
    }

private:
    std::vector<std::pair<qint64, qint64>> m_runs;
    qint64 m_count = 0;
};

// One part of the report: a heading with its state, then one line per problem found.
struct Section
{
    QString name;
    QString state;
    QStringList problems;
    bool absent = false;
    QStringList notes = {}; // normal states worth knowing, which are no problem

    void print() const
    {
        if (absent) {
            Console::out(QStringLiteral("%1: %2.").arg(name, state));
        } else if (problems.isEmpty()) {
            Console::out(QStringLiteral("%1: %2, nessun problema.").arg(name, state));
        } else {
            Console::out(state.isEmpty() ? name + u':'
                                         : QStringLiteral("%1: %2.").arg(name, state));
            for (const QString &problem : problems)
                Console::out(QStringLiteral("  - ") + problem);
        }
        for (const QString &note : notes)
            Console::out(QStringLiteral("  Informazione: ") + note);
    }
};

QString damageOf(const RecordFormat &format, int field)
{
    const QStringView name = format.fields[field].name;
    if (format.encoding == FieldEncoding::NulTerminated)
        return QStringLiteral("Campo %1 senza NUL finale").arg(name);
    return QStringLiteral("Campo %1 con byte di lunghezza oltre la capacità").arg(name);
}

Section checkArchive(const QString &folder, const ArchiveKind &kind)
{
    const RecordFormat &format = kind.format();
    const QString path = kind.path(folder);
    Section section{QStringLiteral("%1 (%2)").arg(kind.title, format.archiveName), {}, {}};
    // A fresh installation has no archives until the first save: nothing wrong with that. A
    // link that leads nowhere is something else, and opening it says what.
    if (FileKind::of(path).kind == FileKind::Kind::Missing) {
        section.state = QStringLiteral("assente (nessuna scheda salvata finora)");
        section.absent = true;
        return section;
    }
    try {
        ArchiveFile archive(path, format.size, ArchiveFile::Mode::ReadExisting);
        const qint64 count = archive.count();
        section.state = CardNumbers::cards(count);
        if (const qint64 trailing = archive.trailingBytes())
            section.problems << QStringLiteral("%1 byte di una scheda incompleta in coda al file.")
                                    .arg(trailing);

        std::vector<CardNumbers> damaged(format.fields.size());
        CardNumbers unreadableFlags;
        CardNumbers withoutPhoto;
        for (qint64 number = 1; number <= count; ++number) {
            const Record card(format, archive.read());
            for (int field = 0; field < int(format.fields.size()); ++field) {
                if (card.isFieldDamaged(field))
                    damaged[field].add(number);
            }
            if (!card.flag())
                unreadableFlags.add(number);
            if (kind.hasPhotos && !QFileInfo::exists(PhotoFile::path(folder, number)))
                withoutPhoto.add(number);
        }
        archive.close();

        for (int field = 0; field < int(format.fields.size()); ++field) {
            if (!damaged[field].isEmpty())
                section.problems << QStringLiteral("%1: %2.").arg(damageOf(format, field),
                                                                  damaged[field].describe());
        }
        if (!unreadableFlags.isEmpty())
            section.problems << QStringLiteral("Campo %1 né \"%2\" né \"%3\": %4.")
                                    .arg(format.fields[format.flagField].name, Flag::Yes, Flag::No,
                                         unreadableFlags.describe());
        // A card without a photo of its own shows the default picture, as the program intends.
        if (!withoutPhoto.isEmpty())
            section.notes << QStringLiteral("senza foto <numero>.jpg, si vede l'immagine "
                                            "predefinita: %1.")
                                 .arg(withoutPhoto.describe());
    } catch (const IoError &error) {
        section.problems << QStringLiteral("Errore di lettura: %1").arg(error.message());
    }
    return section;
}

Section checkPasswordStore(const QString &folder)
{
    const PasswordStore store(folder);
    Section section{QStringLiteral("Password (%1)").arg(PasswordStore::FileName), {}, {}};
    const FileKind::Entry entry = FileKind::of(store.path());
    if (entry.kind == FileKind::Kind::Missing) {
        section.problems << QStringLiteral("File assente.");
        return section;
    }
    if (entry.kind == FileKind::Kind::Other) {
        section.problems << QStringLiteral("File non leggibile: %1.").arg(entry.reason);
        return section;
    }
    QFile file(store.path());
    // The store's reader takes an unreadable file for a missing one; here it must be told.
    if (!file.open(QIODevice::ReadOnly)) {
        section.problems << QStringLiteral("File non leggibile: %1").arg(file.errorString());
        return section;
    }
    file.close();
    section.state = QStringLiteral("presente");
    try {
        if (store.read().isEmpty())
            section.problems << QStringLiteral("Nessuna password memorizzata (valore vuoto).");
    } catch (const ConversionError &error) {
        section.problems << QStringLiteral("Valore non decifrabile: %1").arg(error.message());
    }
    return section;
}

// A folder the program cannot write to opens, but refuses every save.
Section checkWritable(const QString &folder)
{
    Section section{QStringLiteral("Cartella dei dati"), QStringLiteral("scrivibile"), {}};
    if (!DataFolder::isWritable(folder)) {
        section.state.clear();
        section.problems << QStringLiteral(
            "Non scrivibile: salvataggi, foto, allegati, esportazioni e cambio password non "
            "riusciranno.");
    }
    return section;
}

// The findings for scripts: the folder, the number of problems, and each section's name,
// state and problems.
void printJson(const QString &folder, const std::vector<Section> &sections, qsizetype problems)
{
    QJsonArray parts;
    for (const Section &section : sections) {
        parts.append(QJsonObject{
            {QStringLiteral("name"), section.name},
            {QStringLiteral("state"), section.state},
            {QStringLiteral("problems"), QJsonArray::fromStringList(section.problems)}});
    }
    const QJsonObject report{{QStringLiteral("folder"), folder},
                             {QStringLiteral("problems"), problems},
                             {QStringLiteral("sections"), parts}};
    Console::write(QJsonDocument(report).toJson(QJsonDocument::Indented));
}

} // namespace

int checkFolder(const QString &folder, bool asJson)
{
    std::vector<Section> sections{checkWritable(folder)};
    for (const ArchiveKind &kind : ArchiveKind::all())
        sections.push_back(checkArchive(folder, kind));
    sections.push_back(checkPasswordStore(folder));
    qsizetype problems = 0;
    for (const Section &section : sections)
        problems += section.problems.size();

    const QString shown = QDir::toNativeSeparators(QDir(folder).absolutePath());
    if (asJson) {
        printJson(shown, sections, problems);
        if (!Console::flushOut())
            return Failure;
        return problems == 0 ? Success : Failure;
    }
    Console::out(QStringLiteral("Controllo della cartella %1").arg(shown));
    Console::out({});
    for (const Section &section : sections)
        section.print();
    Console::out({});
    if (problems == 0)
        Console::out(QStringLiteral("Esito: nessun problema trovato."));
    else
        Console::out(problems == 1 ? QStringLiteral("Esito: 1 problema trovato.")
                                   : QStringLiteral("Esito: %1 problemi trovati.").arg(problems));
    if (!Console::flushOut())
        return Failure;
    return problems == 0 ? Success : Failure;
}

} // namespace Commands
