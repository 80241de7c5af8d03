/*
 * Turns one card of the recipe or menu archive into a printed page in a PDF file. Each command
 * reads the card with readCard, fills the page template from the card's text fields, prepares the
 * document and passes it to writeDocument. Exit codes are those of Commands, and every failure is
 * reported on standard error before it is returned.
 */
#include "tool/Commands.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/files/FileKind.h"
#include "reports/art/Artwork.h"
#include "reports/engine/ReportDocument.h"
#include "reports/pages/CardPrint.h"
#include "tool/Console.h"
#include "tool/ReadCard.h"

#include <QDir>

#include <optional>

namespace {

int writeDocument(const ReportDocument &document, const QString &out)
{
    QString reason;
    // On a refused write, writePdf's reason goes into the message and the command returns Failure.
    if (!writePdf(document, out, &reason)) {
        Console::err(
            QStringLiteral("Errore: impossibile scrivere il file %1: %2.").arg(out, reason));
        return Commands::Failure;
    }
    return Commands::Success;
}

} // namespace

namespace Commands {

int printRecipe(const QString &folder, qint64 number, const QString &out, bool withPhoto)
{
    const std::optional<TSchedaRicetta> card = readCard<TSchedaRicetta>(folder, number);
    if (!card)
        return Failure;
    QImage photo;
    // A photo is looked up only for the photo layout; a null image from the photo file is replaced
    // by the default artwork.
    if (withPhoto) {
        photo = PhotoFile::load(folder, number);
        if (photo.isNull())
            photo = Artwork::defaultPhoto();
    }
    ReportTemplate page = CardPrint::recipeTemplate(withPhoto);
    // The lambda reads the card through the optional, which holds a value past the check above;
    // the current date and time go onto the page.
    CardPrint::fillRecipe(
        page, CardPrint::recipeValues([&card](int field) { return card->text(field); }, photo),
        withPhoto, QDateTime::currentDateTime());
    return writeDocument(page.prepare(), out);
}

int printMenu(const QString &folder, qint64 number, const QString &out)
{
    const std::optional<TSchedaMenu> card = readCard<TSchedaMenu>(folder, number);
    if (!card)
        return Failure;
    ReportTemplate page = CardPrint::menuTemplate();
    CardPrint::fillMenu(page,
                        CardPrint::menuValues([&card](int field) { return card->text(field); }));
    return writeDocument(page.prepare(), out);
}

} // namespace Commands
