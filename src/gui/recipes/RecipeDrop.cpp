/*
 * Lets the user drop a recipe file onto the recipe card window to create a new card. One event
 * filter watches the window and each of its child controls at construction time. It accepts drag
 * and drop events only when they carry a local file that WebRecipes recognises. On a drop it
 * queues import, which reads the file, converts its first recipe and asks for confirmation. import
 * then appends the record to the archive, saves a photo file for the new number and loads the card
 * into the window.
 */
#include "gui/recipes/RecipeDrop.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/exchange/WebRecipes.h"
#include "gui/context/AppContext.h"
#include "gui/recipes/TfrmRicette.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

const QString RecipeDrop::Question =
    QStringLiteral("Salvare come nuova scheda la ricetta \"%1\" del file %2?");
const QString RecipeDrop::NoRecipe = QStringLiteral("Attenzione: %1");
const QString RecipeDrop::NoName =
    QStringLiteral("Attenzione: la ricetta del file %1 non ha nome e non può essere salvata.");

RecipeDrop::RecipeDrop(TfrmRicette *window, AppContext &context)
    : QObject(window), m_window(window), m_context(context)
{
    // Drops must be enabled on the window, or no drag events would reach the filter.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // A field that takes dropped text would otherwise paste the file's address into itself.
    for (QWidget *control : window->findChildren<QWidget *>())
        control->installEventFilter(this);
}

// Returns the first local URL that WebRecipes accepts as a recipe file. Null data, data without
// URLs, or no matching URL gives an empty string.
QString RecipeDrop::droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && WebRecipes::isRecipeFile(url.toLocalFile()))
            return url.toLocalFile();
    }
    return {};
}

bool RecipeDrop::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Events of any other kind pass through unfiltered.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // DragEnter and DragMove events are subclasses of QDropEvent, so this cast holds for all three
    // types that get this far.
    auto *drop = static_cast<QDropEvent *>(event);
    const QString path = droppedFile(drop->mimeData());
    // Returning false hands drops of other kinds to the control underneath.
    if (path.isEmpty())
        return false;
    // Enter and move must be accepted too, or the drag would never be allowed to end in a drop.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // After the drop has ended: the question waits for the user, the dragging program not.
        QMetaObject::invokeMethod(
            this, [this, path] { import(path); }, Qt::QueuedConnection);
    }
    // Consuming the event keeps the control under the cursor from handling the file itself.
    return true;
}

void RecipeDrop::import(const QString &path)
{
    Dialogs &dialogs = m_context.dialogs();
    const WebRecipes::Found found = WebRecipes::read(path);
    // A file with no recipes is refused, with the reader's error text inserted into NoRecipe.
    if (found.recipes.isEmpty()) {
        dialogs.refused(m_window, NoRecipe.arg(found.error));
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    // Only the first recipe in the file is used, even when the file holds several.
    const WebRecipes::Card card = WebRecipes::toCard(found.recipes.first(), path);
    const QString name = card.record.text(TSchedaRicetta::Nome);
    if (name.isEmpty()) {
        dialogs.refused(m_window, NoName.arg(fileName));
        return;
    }
    // Each conversion warning is appended to the question as a note, so the user sees it before
    // saying yes.
    QString question = Question.arg(name, fileName);
    for (const QString &warning : card.warnings)
        question += QStringLiteral("\r\n\r\nNota: ") + warning;
    if (!dialogs.question(m_window, question))
        return;

    // The card number is append's result plus one, so a result of 4 gives card 5.
    qint64 number = 0;
    try {
        ArchiveFile archive(
            m_context.filePath(TSchedaRicetta::recordFormat().archiveName.toString()),
            TSchedaRicetta::Size);
        number = archive.append(card.record.bytes()) + 1;
        // Closing inside the try lets a failure on close also reach the IoError handler.
        archive.close();
    } catch (const IoError &) {
        // On an archive error no photo is saved and the window keeps the card it showed.
        dialogs.message(m_window, CardWindow::AccessFailure, Dialogs::Kind::Plain,
                        Dialogs::Buttons::Ok);
        return;
    }
    // As a save does: the card gets a photo file, the default picture when it has none.
    PhotoFile::save(m_context.programFolder(), number,
                    card.photo.isNull() ? m_window->defaultPicture() : card.photo);
    // The window switches to the new record under its archive number before the outcome message
    // appears.
    m_window->loadRecord(card.record, number);
    dialogs.outcome(m_window, CardWindow::Inserted);
}
