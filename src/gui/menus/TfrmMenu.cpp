/*
 * The menu card window, built on CardWindow with TSchedaMenu's record format. The constructor adds
 * the backdrop shapes, then the toolbar, then the captions and edits, then the status line. Each
 * edit is bound to a TSchedaMenu field through addEdit. Saving goes through saveCard, which
 * requires the title. Most other buttons open a modal dialog. Each dish row has an import arrow
 * that opens the recipe search tagged with its row; importDish writes the chosen recipe's trimmed
 * values back into that row.
 */
#include "gui/menus/TfrmMenu.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TextRules.h"
#include "core/help/GuideTexts.h"
#include "gui/common/Controls.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/PictureButton.h"
#include "gui/common/StatusHints.h"
#include "gui/context/AppContext.h"
#include "gui/output/MenuPrintWindow.h"
#include "gui/output/TfrmExpMenu.h"
#include "gui/search/TfrmMenuSegnalati.h"
#include "gui/search/TfrmTrovaMenu.h"
#include "gui/search/TfrmTrovaRicette.h"
#include "reports/art/Artwork.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using F = TSchedaMenu;

const QColor White(Qt::white);
const QColor CardArea(0xC8, 0xD6, 0xE3);
const QColor Heading(0x35, 0x6A, 0x9F);

constexpr int rowY(int row)
{
    // Top edge of dish row `row`, counting from 1, on a 32-pixel pitch. Row 1 is at 246 and row 10
    // at 246 + 9 × 32 = 534. With 22-pixel edits, row 10 ends at 556, above the footer plate at
    // 565.
    return 246 + 32 * (row - 1);
}

QString twoDigits(int row)
{
    // Zero-pads to two digits for object names: 3 gives "03" and 10 gives "10".
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

struct Shape
{
    const char16_t *name;
    QRect place;
    QColor fill;
    QColor outline;
};

struct Caption
{
    const char16_t *name;
    const char16_t *text;
    QPoint at;
};

struct HeadingField
{
    const char16_t *name;
    // A TSchedaMenu field index, passed to addEdit to bind the edit to that field of the record.
    int field;
    QRect place;
};

} // namespace

// Passed to saveCard together with the title edit, which is the field a card needs before it can
// be saved.
const QString TfrmMenu::TitleMissing =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il titolo del menu.");

TfrmMenu::TfrmMenu(AppContext &context)
    : CardWindow(context, TSchedaMenu::recordFormat(), QStringLiteral("frmMenu"),
                 QStringLiteral(" Zafferina 3.0 - Stampa Menu"))
{
    buildShapes();
    buildToolbar();
    buildFields();
    addStatusLine();
}

void TfrmMenu::buildShapes()
{
    addGradientShape(QStringLiteral("shpContainer"), {8, 8, 977, 675});
    // The three Heading plates at y 216 lie beneath the yellow column captions drawn at y 220.
    const Shape shapes[] = {
        {u"shpNuovo", {16, 16, 172, 57}, White, White},
        {u"shpStampa", {193, 16, 162, 57}, White, White},
        {u"shpAnteprima", {361, 16, 162, 57}, White, White},
        {u"shpRecord", {528, 16, 254, 57}, White, White},
        {u"shpRiepiloghi", {787, 16, 92, 57}, White, White},
        {u"shpEsci", {884, 16, 93, 57}, White, White},
        {u"shpSezione01", {16, 80, 962, 554}, CardArea, White},
        {u"shpSfondo01", {24, 88, 946, 112}, White, White},
        {u"shpSfondo02", {24, 208, 946, 417}, White, White},
        {u"sfoPietanza", {32, 216, 385, 25}, Heading, Heading},
        {u"sfoDescrizione", {422, 216, 385, 25}, Heading, Heading},
        {u"sfoPrezzo", {812, 216, 150, 25}, Heading, Heading},
        {u"shpSfondo03", {32, 565, 930, 52}, CardArea, CardArea},
    };
    for (const Shape &shape : shapes)
        addShape(QString::fromUtf16(shape.name), shape.place, shape.fill, shape.outline);
}

void TfrmMenu::buildToolbar()
{
    // clang-format off
    addButtons<TfrmMenu>(this, {
        {u"cmdNuovo", u"new", {{24, 26}, ToolSize},
            u"Predispone la schermata per l'inserimento di una nuova scheda.",
            &TfrmMenu::cmdNuovoClick},
        {u"cmdDuplica", u"duplicate", {{64, 26}, ToolSize},
            u"Prepara la schermata per l'inserimento di una nuova scheda "
            u"duplicando i dati correnti.",
            &TfrmMenu::cmdDuplicaClick},
        {u"cmdSalva", u"save", {{104, 26}, ToolSize},
            u"Salva la scheda corrente in archivio.", &TfrmMenu::cmdSalvaClick},
        {u"cmdTrova", u"search", {{144, 26}, ToolSize},
            u"Trova una scheda in archivio.", &TfrmMenu::cmdTrovaClick},
        {u"cmdAnteprima", u"preview", {200, 28, 148, 32},
            u"Visualizza l'anteprima di stampa del menu corrente.", &TfrmMenu::cmdAnteprimaClick},
        {u"cmdStampa", u"print", {368, 28, 148, 32},
            u"Stampa il menu corrente.", &TfrmMenu::cmdStampaClick},
        {u"cmdPrimo", u"first", {{538, 26}, ToolSize},
            u"Visualizza la prima scheda in archivio.", &TfrmMenu::cmdPrimoClick},
        {u"cmdIndietro", u"previous", {{580, 26}, ToolSize},
            u"Visualizza la scheda precedente in archivio.", &TfrmMenu::cmdIndietroClick},
        {u"cmdAvanti", u"next", {{696, 26}, ToolSize},
            u"Visualizza la scheda successiva in archivio.", &TfrmMenu::cmdAvantiClick},
        {u"cmdUltimo", u"last", {{738, 26}, ToolSize},
            u"Visualizza l'ultima scheda in archivio.", &TfrmMenu::cmdUltimoClick},
        {u"cmdEsporta", u"spreadsheet", {{795, 26}, ToolSize},
            u"Esporta le schede in archivio in un file di Microsoft Excel.",
            &TfrmMenu::cmdEsportaClick},
        {u"cmdSegnalati", u"flagged", {{835, 26}, ToolSize},
            u"Visualizza il riepilogo dei menu segnalati.", &TfrmMenu::cmdSegnalatiClick},
        {u"cmdGuida", u"help", {{892, 26}, ToolSize},
            u"Visualizza la guida in linea.", &TfrmMenu::cmdGuidaClick},
        {u"cmdEsci", u"exit", {{933, 26}, ToolSize},
            u"Esci dalla schermata di lavoro corrente.", &TfrmMenu::cmdEsciClick},
    });
    // clang-format on
    addPositionLabel({619, 34, 74, 24});

    auto *chef = new PictureButton(QStringLiteral("icoLogo"),
                                   Artwork::svg(QStringLiteral(":/art/cards/chef.svg")), panel());
    chef->setGeometry(32, 103, 81, 85);
    chef->setCursor(Qt::PointingHandCursor);
    auto *burst =
        new PictureButton(QStringLiteral("icoSegnalato"),
                          Artwork::svg(QStringLiteral(":/art/cards/flag_menu.svg")), panel());
    burst->setGeometry(820, 113, 30, 30);
    burst->setCursor(Qt::PointingHandCursor);
}

void TfrmMenu::buildFields()
{
    // Captions in panel coordinates. Each one sits just above or before the edit it names.
    const Caption captions[] = {
        {u"lblCampo001", u"Titolo menu:", {124, 100}},
        {u"lblCampo002", u"Stagione:", {124, 148}},
        {u"lblCampo003", u"Coperto: €", {388, 148}},
        {u"lblCampo004", u"Avvertenze:", {547, 148}},
        {u"lblCampo005", u"Indicazioni su allergeni:", {40, 570}},
        {u"lblCampo006", u"Note a piè pagina:", {503, 570}},
    };
    for (const auto &caption : captions)
        addCaption(QString::fromUtf16(caption.name), QString::fromUtf16(caption.text), caption.at);

    const Caption columns[] = {
        {u"titPietanza", u"NOME PIETANZA :", {38, 220}},
        {u"titDescrizione", u"DESCRIZIONE :", {428, 220}},
        {u"titPrezzo", u"PREZZO : €", {818, 220}},
    };
    for (const auto &column : columns) {
        QLabel *label = Controls::label(panel(), QString::fromUtf16(column.name),
                                        QString::fromUtf16(column.text), column.at,
                                        Controls::font(QStringLiteral("Verdana"), 12, true));
        // Only WindowText is changed, so the yellow applies to the caption text and the Heading
        // plate behind it stays visible.
        QPalette yellow = label->palette();
        yellow.setColor(QPalette::WindowText, Qt::yellow);
        label->setPalette(yellow);
    }

    // The edit boxes in tab order: the heading, the ten rows, the footer.
    m_txtTitolo = addEdit(QStringLiteral("txtTitolo"), {124, 118, 685, 22}, F::Titolo);
    // The flag is not in the order list, so it gets no Enter link and no field style. It is placed
    // in tab order right after the title.
    QCheckBox *flag = addFlag(QStringLiteral("chkSegnalato"), {856, 118, 98, 22},
                              QStringLiteral("Spunta questa casella per segnalare il menu."));
    // Grows to 36 edits: the title, three heading edits, three edits for each of the ten dish
    // rows, and two footer edits.
    QList<QLineEdit *> order = {m_txtTitolo};
    const HeadingField heading[] = {
        {u"txtStagione", F::Stagione, {124, 166, 253, 22}},
        {u"txtCoperto", F::Coperto, {388, 166, 148, 22}},
        {u"txtAvvertenze", F::Avvertenze, {547, 166, 412, 22}},
    };
    for (const HeadingField &f : heading)
        order.append(addEdit(QString::fromUtf16(f.name), f.place, f.field));
    // Index 2 is txtCoperto (0 is the title, 1 is the season), so the cover charge lines up to the
    // right like the prices.
    order[2]->setAlignment(Qt::AlignRight);

    for (int row = 1; row <= F::Dishes; ++row) {
        const QString k = twoDigits(row);
        m_names.append(
            addEdit(QStringLiteral("txtNome") + k, {32, rowY(row), 358, 22}, F::nome(row)));
        m_descriptions.append(addEdit(QStringLiteral("txtDescrizione") + k,
                                      {422, rowY(row), 385, 22}, F::descrizione(row)));
        m_prices.append(
            addEdit(QStringLiteral("txtPrezzo") + k, {812, rowY(row), 150, 22}, F::prezzo(row)));
        m_prices.last()->setAlignment(Qt::AlignRight);
        order << m_names.last() << m_descriptions.last() << m_prices.last();
        // The lambda captures row by value, so each arrow opens the search for its own row.
        addButton(QStringLiteral("impPietanza") + k, QStringLiteral("import_arrow"),
                  {395, rowY(row), 22, 22},
                  QStringLiteral("Importa i dati dall'archivio delle ricette."),
                  [this, row] { impPietanzaClick(row); });
    }
    order.append(addEdit(QStringLiteral("txtAllergeni"), {40, 588, 452, 22}, F::Allergeni));
    order.append(addEdit(QStringLiteral("txtNote"), {503, 588, 452, 22}, F::Note));

    QList<QPair<QWidget *, QWidget *>> chain;
    QWidget *previous = flag;
    setTabOrder(m_txtTitolo, flag);
    for (int i = 0; i < order.size(); ++i) {
        QLineEdit *edit = order[i];
        // The footer edits lie on the CardArea plate, so they idle in white. All the others lie on
        // white plates and idle in pale blue.
        const bool onFooter =
            edit->objectName() == u"txtAllergeni" || edit->objectName() == u"txtNote";
        FieldHighlight::installStyle(edit, onFooter ? FieldHighlight::IdleWhite
                                                    : FieldHighlight::IdlePaleBlue);
        // Each edit is paired with the next one in the list. The modulo makes the last edit,
        // txtNote (36 % 36 = 0), point back to the title.
        chain.append(QPair<QWidget *, QWidget *>(edit, order[(i + 1) % order.size()]));
        // The title is skipped here because it was already linked to the flag. So tab runs title,
        // flag, season, and on through the list.
        if (i > 0) {
            setTabOrder(previous, edit);
            previous = edit;
        }
    }
    setEnterChain(chain);
}

// The title is the field returned as the window's first field.
QWidget *TfrmMenu::firstField() const
{
    return m_txtTitolo;
}

void TfrmMenu::cmdSalvaClick()
{
    saveCard(m_txtTitolo, TitleMissing, Dialogs::Kind::Error);
}

void TfrmMenu::cmdDuplicaClick()
{
    // A blank position label refuses the copy, and nothing on the card changes.
    if (TextRules::trim(lblPosizione()->text()).isEmpty()) {
        context().dialogs().refused(this, DuplicateRefused);
        return;
    }
    // Clearing the flag and the position turns the shown data into a new, unsaved card.
    flagBox()->setChecked(false);
    lblPosizione()->clear();
    try {
        // Opening the archive with the record size only checks that it can be reached, and it is
        // closed again at once. If opening throws, the flag and position have already been
        // cleared, focus does not move, and DuplicateReady is not shown.
        ArchiveFile archive(archivePath(), TSchedaMenu::Size);
        m_txtTitolo->setFocus();
        archive.close();
    } catch (const IoError &) {
        context().dialogs().message(this, AccessFailure, Dialogs::Kind::Warning,
                                    Dialogs::Buttons::OkCancel);
        return;
    }
    context().dialogs().outcome(this, DuplicateReady);
}

void TfrmMenu::cmdGuidaClick()
{
    const GuideTexts::Topic topic = GuideTexts::menus();
    openGuide(topic.title, topic.text());
}

void TfrmMenu::cmdAnteprimaClick()
{
    TfrmAnteprimaMenu(context(), this).exec();
}

void TfrmMenu::cmdStampaClick()
{
    TfrmStampaMenu(context(), this).exec();
}

void TfrmMenu::cmdTrovaClick()
{
    TfrmTrovaMenu search(context(), this);
    // The text "menu" tells the shared search dialog which archive it is working on.
    search.lblMemory()->setText(QStringLiteral("menu"));
    search.exec();
}

void TfrmMenu::cmdEsportaClick()
{
    TfrmExpMenu(context(), this).exec();
}

void TfrmMenu::cmdSegnalatiClick()
{
    TfrmMenuSegnalati(context(), this).exec();
}

void TfrmMenu::impPietanzaClick(int row)
{
    // The recipe search, in the import mode of this dish row.
    TfrmTrovaRicette search(context(), this);
    // Row 3, for example, gives "menu_03".
    search.lblMemory()->setText(QStringLiteral("menu_%1").arg(row, 2, 10, QLatin1Char('0')));
    search.exec();
}

void TfrmMenu::importDish(int row, const QString &name, const QString &description,
                          const QString &price)
{
    // row counts from 1, so row 1 is index 0. It must lie between 1 and F::Dishes.
    m_names[row - 1]->setText(TextRules::trim(name));
    m_descriptions[row - 1]->setText(TextRules::trim(description));
    m_prices[row - 1]->setText(TextRules::trim(price));
}
