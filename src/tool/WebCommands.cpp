/*
 * Imports recipes from web recipe files into the recipe archive and exports recipe cards as
 * schema.org JSON-LD. On import, cardsOf builds and checks every card of a file before append
 * writes any of them, so a refused file adds nothing. On export, cardsToExport collects numbered
 * cards, jsonLd builds one document and gathers the names of the photos that exist, and copyPhotos
 * puts those photos beside the written file. New card numbers and exports to standard output go
 * through Console, whose final flush decides the exit code.
 */
#include "tool/WebCommands.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/exchange/SchemaRecipe.h"
#include "core/exchange/WebRecipes.h"
#include "core/files/WholeFileWriter.h"
#include "tool/Commands.h"
#include "tool/Console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace WebCommands {

namespace {

QString archivePath(const QString &folder)
{
    return QDir(folder).filePath(TSchedaRicetta::recordFormat().archiveName.toString());
}

// The cards of one file, all of them checked before the first is written.
std::optional<QList<WebRecipes::Card>> cardsOf(const QString &file)
{
    // A non-empty error from WebRecipes::read ends this file before any card is built.
    const WebRecipes::Found found = WebRecipes::read(file);
    if (!found.error.isEmpty()) {
        Console::err(QStringLiteral("Errore: ") + found.error);
        return std::nullopt;
    }
    QList<WebRecipes::Card> cards;
    for (const QJsonObject &recipe : found.recipes) {
        cards << WebRecipes::toCard(recipe, file);
        // The card window saves no card without a name; neither does the import.
        if (cards.last().record.text(TSchedaRicetta::Nome).isEmpty()) {
            Console::err(QStringLiteral("Errore: in %1 c'è una ricetta senza nome.").arg(file));
            return std::nullopt;
        }
    }
    return cards;
}

// Appends the card as a save does and writes its photo; the new card's number.
qint64 append(const QString &folder, const QString &file, const WebRecipes::Card &card)
{
    const QString name = card.record.text(TSchedaRicetta::Nome);
    for (const QString &warning : card.warnings)
        Console::err(QStringLiteral("Attenzione: %1, ricetta \"%2\": %3").arg(file, name, warning));
    // The archive is opened for each card and closed before the photo is saved. append returns the
    // zero-based index of the new record, so the number counts from 1: on an archive of 3 cards it
    // returns 3 and the new card is number 4.
    ArchiveFile archive(archivePath(folder), TSchedaRicetta::Size);
    const qint64 number = archive.append(card.record.bytes()) + 1;
    archive.close();
    // A photo that cannot be written is only a warning: the card stays appended and its number is
    // still returned.
    if (!card.photo.isNull() && !PhotoFile::save(folder, number, card.photo))
        Console::err(QStringLiteral("Attenzione: impossibile scrivere la foto %1 della scheda %2.")
                         .arg(PhotoFile::fileName(number))
                         .arg(number));
    return number;
}

// The cards to export: all, or number `which`; nothing after telling the user why.
std::optional<QList<QPair<qint64, Record>>> cardsToExport(const QString &folder,
                                                          const QString &which)
{
    const bool all = which == u"all";
    bool ok = false;
    // which is either "all" or a card number; "0", "-2" or "abc" are refused here.
    const qint64 wanted = all ? 0 : which.toLongLong(&ok);
    if (!all && (!ok || wanted < 1)) {
        Console::err(QStringLiteral("Errore: numero di scheda non valido: %1").arg(which));
        return std::nullopt;
    }
    QList<QPair<qint64, Record>> cards;
    // Only for "all" does a missing archive give an empty list instead of an error.
    if (all && !QFileInfo::exists(archivePath(folder)))
        return cards;
    try {
        ArchiveFile archive(archivePath(folder), TSchedaRicetta::Size,
                            ArchiveFile::Mode::ReadExisting);
        const qint64 count = archive.count();
        if (!all && wanted > count) {
            Console::err(QStringLiteral("Errore: la scheda numero %1 non esiste: l'archivio "
                                        "contiene %2 schede.")
                             .arg(wanted)
                             .arg(count));
            return std::nullopt;
        }
        // For which "3", first is 2 and the loop reads one record, numbered 3; for "all" on 5
        // cards it reads indexes 0 to 4, numbered 1 to 5.
        const qint64 first = all ? 0 : wanted - 1;
        archive.seek(first);
        for (qint64 i = first; i < (all ? count : wanted); ++i)
            cards.append({i + 1, TSchedaRicetta(archive.read())});
        archive.close();
    } catch (const IoError &error) {
        Console::err(QStringLiteral("Errore: ") + error.message());
        return std::nullopt;
    }
    return cards;
}

QByteArray jsonLd(const QString &folder, const QList<QPair<qint64, Record>> &cards, bool all,
                  QStringList &photos)
{
    QJsonArray graph;
    for (const auto &[number, card] : cards) {
        // A photo counts only when its path is a regular file; its bare file name is both
        // collected for copying and written into the recipe as its image.
        const bool hasPhoto = QFileInfo(PhotoFile::path(folder, number)).isFile();
        if (hasPhoto)
            photos << PhotoFile::fileName(number);
        QJsonObject recipe = SchemaRecipe::fromCard(card, hasPhoto ? photos.last() : QString());
        // With "all" each recipe drops its own @context, and the document carries one shared
        // context beside the @graph array; a single number always yields exactly one card, so
        // graph.first() exists.
        if (all)
            recipe.remove(u"@context");
        graph.append(recipe);
    }
    const QJsonObject document =
        all ? QJsonObject{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                          {QStringLiteral("@graph"), graph}}
            : graph.first().toObject();
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// Photos go beside the exported file, so that its relative names find them; a file of the
// same name already there is left alone.
void copyPhotos(const QString &folder, const QString &out, const QStringList &photos)
{
    const QDir target = QFileInfo(out).absoluteDir();
    // When the output lies in the program folder itself, the photos are already beside it.
    if (target.canonicalPath() == QDir(folder).canonicalPath())
        return;
    for (const QString &photo : photos) {
        if (target.exists(photo)) {
            Console::err(QStringLiteral("Attenzione: in %1 c'è già un file %2: la foto non è "
                                        "stata copiata.")
                             .arg(target.path(), photo));
            continue;
        }
        // The existence check above keeps an existing file untouched and gives it its own warning;
        // any other copy failure is only warned about.
        if (!QFile::copy(QDir(folder).filePath(photo), target.filePath(photo)))
            Console::err(QStringLiteral("Attenzione: impossibile copiare la foto %1 in %2.")
                             .arg(photo, target.path()));
    }
}

bool writeFile(const QString &out, const QByteArray &bytes)
{
    return WholeFileWriter::replace(out, bytes);
}

} // namespace

int importWeb(const QString &folder, const QStringList &files)
{
    // A refused file sets Failure but the remaining files are still imported; an IoError while
    // appending stops the whole run, and cards of that file already appended stay in the archive.
    int status = Commands::Success;
    for (const QString &file : files) {
        const std::optional<QList<WebRecipes::Card>> cards = cardsOf(file);
        if (!cards) {
            Console::err(QStringLiteral("Nessuna scheda importata da %1.").arg(file));
            status = Commands::Failure;
            continue;
        }
        try {
            for (const WebRecipes::Card &card : *cards)
                Console::out(QString::number(append(folder, file, card)));
        } catch (const IoError &error) {
            Console::err(QStringLiteral("Errore: ") + error.message());
            return Commands::Failure;
        }
    }
    // Standard output is flushed even after refused files, so a failed write of the numbers still
    // ends in Failure.
    if (!Console::flushOut()) {
        Console::err(QStringLiteral("Errore: impossibile scrivere sull'uscita standard."));
        return Commands::Failure;
    }
    return status;
}

int exportJsonLd(const QString &folder, const QString &which, const QString &out)
{
    const auto cards = cardsToExport(folder, which);
    if (!cards)
        return Commands::Failure;
    QStringList photos;
    const QByteArray bytes = jsonLd(folder, *cards, which == u"all", photos);
    // An empty name or "-" sends the document to standard output, and in that case no photos are
    // copied.
    if (out.isEmpty() || out == u"-") {
        Console::write(bytes);
        if (Console::flushOut())
            return Commands::Success;
        Console::err(QStringLiteral("Errore: impossibile scrivere sull'uscita standard."));
        return Commands::Failure;
    }
    // A mistyped name must not turn an archive, a photo or the password store into JSON.
    if (QFileInfo::exists(out) && !WebRecipes::isRecipeFile(out)) {
        Console::err(QStringLiteral("Errore: il file %1 esiste già e non è un file JSON: non "
                                    "viene sostituito.")
                         .arg(out));
        return Commands::Failure;
    }
    // Photos are copied only once the JSON file is written; their failures are warnings and the
    // command still succeeds.
    if (!writeFile(out, bytes)) {
        Console::err(QStringLiteral("Errore: impossibile scrivere il file %1.").arg(out));
        return Commands::Failure;
    }
    copyPhotos(folder, out, photos);
    return Commands::Success;
}

} // namespace WebCommands
