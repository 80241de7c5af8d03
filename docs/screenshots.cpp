// Renders the README's pictures from the real windows and the real printed page, under the
// offscreen platform: the launcher, a recipe card and a printed menu.
// Usage: zafferina-screenshots OUTDIR
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "gui/context/AppContext.h"
#include "gui/launcher/TfrmAvvio.h"
#include "gui/recipes/TfrmRicette.h"
#include "reports/engine/ReportDocument.h"
#include "reports/pages/CardPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <utility>

namespace {

using R = TSchedaRicetta;
using M = TSchedaMenu;

// Builds a recipe card with every text field the screenshot shows filled and the flag set. main
// calls it twice, once for the archive record and once for the window, and each call builds a
// fresh card.
R recipe()
{
    R card;
    // UTF-16 literals keep accented letters such as "metà" as written; multi-line fields separate
    // their lines with \r\n.
    const std::pair<int, const char16_t *> texts[] = {
        {R::Nome, u"Risotto alla milanese"},
        {R::Portata, u"Primo piatto"},
        {R::Nazionalita, u"Italiana (Lombardia)"},
        {R::Difficolta, u"Media"},
        {R::Vino, u"Franciacorta brut"},
        {R::Tempo, u"40 minuti"},
        {R::Calorie, u"520"},
        {R::Ingredienti, u"320 g di riso Carnaroli\r\n1 bustina di zafferano in pistilli\r\n"
                         u"1 litro di brodo di carne\r\n1 cipolla bianca piccola\r\n"
                         u"80 g di burro\r\n60 g di Grana Padano grattugiato\r\n"
                         u"1/2 bicchiere di vino bianco secco"},
        {R::Preparazione, u"Sciogliere metà del burro e appassire la cipolla tritata fine.\r\n"
                          u"Tostare il riso per due minuti, sfumare con il vino.\r\n"
                          u"Portare a cottura aggiungendo il brodo caldo un mestolo alla "
                          u"volta; a metà cottura unire lo zafferano sciolto in poco brodo.\r\n"
                          u"Mantecare fuori dal fuoco con il burro rimasto e il formaggio."},
        {R::Descrizione, u"Risotto cremoso allo zafferano, mantecato al Grana Padano"},
        {R::Prezzo, u"14,00"},
        {R::Fonte, u"Quaderno di cucina della nonna"},
        {R::Servizio, u"Piatto piano caldo, una spolverata di pistilli"},
        {R::Note, u"Ottimo con l'ossobuco"},
    };
    for (const auto &[field, text] : texts)
        card.setText(field, QString::fromUtf16(text));
    card.setFlag(true);
    return card;
}

// Fills the title, season, cover charge, warnings, allergens and notes, plus five courses numbered
// 1 to 5 through nome, descrizione and prezzo. No flag is set here.
M menu()
{
    M card;
    const std::pair<int, const char16_t *> texts[] = {
        {M::Titolo, u"Menu d'autunno"},
        {M::Stagione, u"Autunno"},
        {M::Coperto, u"2,50"},
        {M::Avvertenze, u"Il pane e i dolci sono fatti in casa ogni mattina."},
        {M::nome(1), u"Tagliere di salumi e formaggi"},
        {M::descrizione(1), u"Con mostarda di pere e miele di castagno"},
        {M::prezzo(1), u"12,00"},
        {M::nome(2), u"Risotto alla milanese"},
        {M::descrizione(2), u"Risotto cremoso allo zafferano, mantecato al Grana Padano"},
        {M::prezzo(2), u"14,00"},
        {M::nome(3), u"Pappardelle al cinghiale"},
        {M::descrizione(3), u"Pasta all'uovo tirata a mano, ragù bianco di cinghiale"},
        {M::prezzo(3), u"15,00"},
        {M::nome(4), u"Brasato al Barolo"},
        {M::descrizione(4), u"Con polenta morbida di mais otto file"},
        {M::prezzo(4), u"19,00"},
        {M::nome(5), u"Torta di mele"},
        {M::descrizione(5), u"Con crema inglese alla vaniglia"},
        {M::prezzo(5), u"6,00"},
        {M::Allergeni, u"Chiedere al personale l'elenco degli allergeni di ogni piatto."},
        {M::Note, u"Buon appetito!"},
    };
    for (const auto &[field, text] : texts)
        card.setText(field, QString::fromUtf16(text));
    return card;
}

// Resizing before show lets the first layout happen at the final size. processEvents handles the
// show and layout events before grab paints the widget, and the result is whether the image file
// was written.
bool save(QWidget *window, const QSize &size, const QString &path)
{
    window->resize(size);
    window->show();
    QApplication::processEvents();
    return window->grab().save(path);
}

// Fills the menu print template with the card's texts, read field by field through the lambda,
// prepares the document and rasterizes only its first page.
bool savePrintedMenu(const QString &path)
{
    const M card = menu();
    ReportTemplate page = CardPrint::menuTemplate();
    CardPrint::fillMenu(page,
                        CardPrint::menuValues([&card](int field) { return card.text(field); }));
    const ReportDocument document = page.prepare();
    const DocPage &first = document.pages.first();
    // 96 pixels per inch over 25.4 mm per inch is about 3.78 px per mm, so a 210 mm wide page
    // comes out 794 px wide.
    constexpr double PixelsPerMm = 96 / 25.4;
    // The image has no alpha and is filled white, so unpainted areas look like paper.
    QImage image((first.sizeMm * PixelsPerMm).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawPage(painter, first, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // Painting is ended before saving so the image holds every stroke.
    painter.end();
    return image.save(path);
}

} // namespace

// Needs exactly one argument, the output folder, or exits with 2. Exits with 1 if any picture
// failed to save, otherwise 0.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (QCoreApplication::arguments().size() != 2)
        return 2;
    const QDir out(QCoreApplication::arguments()[1]);
    // The temporary folder holds a fresh archive for AppContext and is removed when main returns.
    QTemporaryDir folder;
    {
        // The block ends the archive object's life before AppContext opens the same folder.
        ArchiveFile archive(QDir(folder.path()).filePath(QStringLiteral("Ricettario.pro")),
                            R::Size);
        archive.append(recipe().bytes());
    }
    AppContext context(folder.path());
    context.createWindows();
    bool written = save(context.avvio(), {1000, 700}, out.filePath(QStringLiteral("launcher.png")));
    // The launcher is hidden so only the recipe window is on screen for the next picture.
    context.avvio()->hide();
    context.ricette()->show();
    context.ricette()->loadRecord(recipe(), 1);
    // save is called before testing written, so the recipe picture is taken even if the launcher's
    // failed.
    written =
        save(context.ricette(), {1000, 700}, out.filePath(QStringLiteral("recipe-card.png"))) &&
        written;
    context.ricette()->hide();
    // The && short-circuits, so the printed menu is rendered only when both window pictures were
    // written.
    return written && savePrintedMenu(out.filePath(QStringLiteral("printed-menu.png"))) ? 0 : 1;
}
