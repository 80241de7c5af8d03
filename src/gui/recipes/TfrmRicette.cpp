/*
 * Builds the recipe card on CardWindow from tables: background shapes, a toolbar, edit and memo
 * fields tied to TSchedaRicetta field indexes, six hidden attachment labels and a photo box. The
 * overrides firstField, clearExtras, afterRecordShown and afterSaved are the hooks through which
 * CardWindow involves the photo and the attachments. The photo lives in its own file per record
 * number through PhotoFile. m_photoChanged decides whether a save writes that file again.
 * Attachments are edited in TfrmAllegaCartella, which reads and writes the hidden labels by name.
 */
#include "gui/recipes/TfrmRicette.h"

#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "core/help/GuideTexts.h"
#include "gui/common/FieldHighlight.h"
#include "gui/common/PhotoBox.h"
#include "gui/common/PictureButton.h"
#include "gui/common/StatusHints.h"
#include "gui/context/AppContext.h"
#include "gui/output/TfrmCreaRTF.h"
#include "gui/output/TfrmExpRicette.h"
#include "gui/output/TfrmStampaRicette.h"
#include "gui/recipes/RecipeDrop.h"
#include "gui/recipes/TfrmAllegaCartella.h"
#include "gui/recipes/TfrmWebCam.h"
#include "gui/recipes/TfrmZoom.h"
#include "gui/search/TfrmRicetteSegnalate.h"
#include "gui/search/TfrmTrovaRicette.h"
#include "reports/art/Artwork.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

using R = TSchedaRicetta;

const QColor White(Qt::white);
// The fill of the inner sections that hold the fields.
const QColor Light(0xE3, 0xEA, 0xF1);

// One row of the field table: the widget name, the caption label's name and text, the record field
// index, the place on the panel and the memo flag.
struct CardField
{
    const char16_t *name;
    const char16_t *caption;
    const char16_t *captionText;
    int field;
    QRect place;
    // When true, the field becomes a multi-line memo from addMemo; when false, a single-line edit
    // with the white idle highlight.
    bool memo;
};

// In tab order; the flag comes second, after the name.
const CardField Fields[] = {
    {u"txtNome", u"lblCampo001", u"Nome ricetta:", R::Nome, {450, 118, 350, 22}, false},
    {u"txtPortata", u"lblCampo002", u"Portata:", R::Portata, {426, 166, 258, 22}, false},
    {u"txtNazionalita",
     u"lblCampo003",
     u"Nazionalità:",
     R::Nazionalita,
     {694, 166, 140, 22},
     false},
    {u"txtDifficolta", u"lblCampo014", u"Difficoltà:", R::Difficolta, {844, 166, 110, 22}, false},
    {u"txtVino", u"lblCampo004", u"Vino o bevanda abbinata:", R::Vino, {426, 214, 258, 22}, false},
    {u"txtTempo", u"lblCampo005", u"Tempo occorrente:", R::Tempo, {694, 214, 140, 22}, false},
    {u"txtCalorie", u"lblCampo006", u"Calorie:", R::Calorie, {844, 214, 110, 22}, false},
    {u"txtIngredienti",
     u"lblCampo007",
     u"Ingredienti:",
     R::Ingredienti,
     {426, 262, 528, 176},
     true},
    {u"txtDescrizione",
     u"lblCampo009",
     u"Descrizione per menu:",
     R::Descrizione,
     {40, 464, 376, 22},
     false},
    {u"txtPreparazione",
     u"lblCampo008",
     u"Preparazione:",
     R::Preparazione,
     {426, 464, 528, 146},
     true},
    {u"txtPrezzo", u"lblCampo010", u"Prezzo porzione:", R::Prezzo, {40, 510, 140, 22}, false},
    {u"txtFonte",
     u"lblCampo011",
     u"Fonte ricetta (libro o rivista):",
     R::Fonte,
     {190, 510, 226, 22},
     false},
    {u"txtServizio",
     u"lblCampo012",
     u"Servizio in tavola:",
     R::Servizio,
     {40, 556, 376, 22},
     false},
    {u"txtNote", u"lblCampo013", u"Note:", R::Note, {80, 588, 336, 22}, false},
};

// Enter in the first field moves the focus to the second.
const QPair<const char16_t *, const char16_t *> EnterLinks[] = {
    {u"txtNome", u"txtPortata"},
    {u"txtPortata", u"txtNazionalita"},
    {u"txtNazionalita", u"txtDifficolta"},
    {u"txtDifficolta", u"txtVino"},
    {u"txtVino", u"txtTempo"},
    {u"txtTempo", u"txtCalorie"},
    {u"txtCalorie", u"txtIngredienti"},
    {u"txtDescrizione", u"txtPreparazione"},
    {u"txtPrezzo", u"txtFonte"},
    {u"txtFonte", u"txtServizio"},
    {u"txtServizio", u"txtNote"},
    {u"txtNote", u"txtNome"},
};

} // namespace

const QString TfrmRicette::NameMissing = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome della ricetta.");
const QString TfrmRicette::PhotoOpenTitle =
    QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
const QString TfrmRicette::PhotoOpenFilter =
    QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
const QString TfrmRicette::PhotoSaveTitle =
    QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");
// The webcam window's "Salva foto su disco" uses this title and filter too.
const QString TfrmRicette::PhotoSaveFilter = QStringLiteral("File Jpeg (*.jpg)");

TfrmRicette::TfrmRicette(AppContext &context)
    : CardWindow(context, TSchedaRicetta::recordFormat(), QStringLiteral("frmRicette"),
                 QStringLiteral(" Zafferina 3.0 - Archivio Ricette"))
{
    // Siblings created later are drawn above earlier ones, so the shapes come first and stay
    // behind the controls.
    buildShapes();
    buildToolbar();
    buildFields();
    buildPhoto();
    addStatusLine();
    new RecipeDrop(this, context);
}

void TfrmRicette::buildShapes()
{
    addGradientShape(QStringLiteral("shpContainer"), {8, 8, 977, 675});
    // Order matters for stacking: shpSfondo00 at (24,88) is created after shpSezione01 at (16,80)
    // and so shows on top of it, leaving an 8-pixel coloured border.
    const struct
    {
        const char16_t *name;
        QRect place;
        QColor fill;
    } shapes[] = {
        {u"shpNuovo", {16, 16, 172, 57}, White},
        {u"shpStampa", {193, 16, 162, 57}, White},
        {u"shpAnteprima", {360, 16, 202, 57}, White},
        {u"shpRecord", {567, 16, 215, 57}, White},
        {u"shpRiepiloghi", {787, 16, 92, 57}, White},
        {u"shpEsci", {884, 16, 93, 57}, White},
        {u"shpSezione01", {16, 80, 962, 554}, QColor(0xC8, 0xD6, 0xE3)},
        {u"shpSfondo00", {24, 88, 946, 538}, White},
        {u"shpFoto", {30, 94, 378, 286}, QColor(0xD3, 0xE2, 0xEE)},
        {u"shpSfondo01", {440, 94, 524, 526}, Light},
        {u"shpSfondo03", {416, 144, 524, 324}, Light},
        {u"shpSfondo02", {30, 436, 521, 184}, Light},
        {u"bkgSegnalata", {808, 100, 150, 40}, White},
    };
    // Fill and outline get the same colour, so no border line is visible.
    for (const auto &shape : shapes)
        addShape(QString::fromUtf16(shape.name), shape.place, shape.fill, shape.fill);
}

// Square buttons take ToolSize at a point, while cmdFile and cmdStampa take a 148×32 rectangle.
// The position label goes in the gap between cmdIndietro at x 616 and cmdAvanti at x 698.
void TfrmRicette::buildToolbar()
{
    // The search, list, export and attachment windows are wired as they arrive.
    // clang-format off
    addButtons<TfrmRicette>(this, {
        {u"cmdNuovo", u"new", {{24, 26}, ToolSize},
            u"Prepara la schermata per l'inserimento di una nuova scheda.",
            &TfrmRicette::cmdNuovoClick},
        {u"cmdDuplica", u"duplicate", {{64, 26}, ToolSize},
            u"Prepara la schermata per l'inserimento di una nuova scheda "
            u"duplicando i dati correnti.",
            &TfrmRicette::cmdDuplicaClick},
        {u"cmdSalva", u"save", {{104, 26}, ToolSize},
            u"Salva la scheda corrente in archivio.", &TfrmRicette::cmdSalvaClick},
        {u"cmdTrova", u"search", {{144, 26}, ToolSize},
            u"Trova una scheda in archivio.", &TfrmRicette::cmdTrovaClick},
        {u"cmdFile", u"attach", {200, 28, 148, 32}, u"Allega file alla scheda corrente.",
            &TfrmRicette::cmdFileClick},
        {u"cmdStampa", u"print", {368, 28, 148, 32},
            u"Stampa la scheda corrente.", &TfrmRicette::cmdStampaClick},
        {u"cmdWord", u"word", {{520, 26}, ToolSize},
            u"Esporta la scheda corrente in un documento in formato RTF.",
            &TfrmRicette::cmdWordClick},
        {u"cmdPrimo", u"first", {{574, 26}, ToolSize},
            u"Visualizza la prima scheda in archivio.", &TfrmRicette::cmdPrimoClick},
        {u"cmdIndietro", u"previous", {{616, 26}, ToolSize},
            u"Visualizza la scheda precedente in archivio.", &TfrmRicette::cmdIndietroClick},
        {u"cmdAvanti", u"next", {{698, 26}, ToolSize},
            u"Visualizza la scheda successiva in archivio.", &TfrmRicette::cmdAvantiClick},
        {u"cmdUltimo", u"last", {{740, 26}, ToolSize},
            u"Visualizza l'ultima scheda in archivio.", &TfrmRicette::cmdUltimoClick},
        {u"cmdEsporta", u"spreadsheet", {{795, 26}, ToolSize},
            u"Esporta le schede in archivio in un file di Microsoft Excel.",
            &TfrmRicette::cmdEsportaClick},
        {u"cmdSegnalate", u"flagged", {{835, 26}, ToolSize},
            u"Visualizza il riepilogo delle ricette segnalate.", &TfrmRicette::cmdSegnalateClick},
        {u"cmdGuida", u"help", {{892, 26}, ToolSize},
            u"Visualizza la guida in linea.", &TfrmRicette::cmdGuidaClick},
        {u"cmdEsci", u"exit", {{933, 26}, ToolSize},
            u"Esci dalla schermata di lavoro corrente.", &TfrmRicette::cmdEsciClick},
    });
    // clang-format on
    addPositionLabel({652, 34, 44, 24});
}

void TfrmRicette::buildFields()
{
    // The flag is made before the field loop so that it is ready to follow Nome in the tab order.
    QCheckBox *flag = addFlag(QStringLiteral("chkSegnalata"), {856, 110, 98, 22},
                              QStringLiteral("Spunta questa casella per segnalare la ricetta."));
    auto *flagIcon =
        new PictureButton(QStringLiteral("icoSegnalata"),
                          Artwork::svg(QStringLiteral(":/art/cards/flag_recipe.svg")), panel());
    flagIcon->setGeometry(820, 105, 30, 30);

    QWidget *previous = nullptr;
    for (const CardField &f : Fields) {
        const QString name = QString::fromUtf16(f.name);
        // A caption sits 18 pixels above its field: txtPortata at (426,166) gets its caption at
        // (426,148). Note's caption stands on its field's own line, to the left of x 80.
        const QPoint captionAt =
            f.field == R::Note ? QPoint(40, 591) : f.place.topLeft() - QPoint(0, 18);
        addCaption(QString::fromUtf16(f.caption), QString::fromUtf16(f.captionText), captionAt);
        QWidget *control;
        if (f.memo) {
            control = addMemo(name, f.place, f.field);
        } else {
            QLineEdit *edit = addEdit(name, f.place, f.field);
            FieldHighlight::installStyle(edit, FieldHighlight::IdleWhite);
            if (f.field == R::Prezzo)
                edit->setAlignment(Qt::AlignRight);
            control = edit;
        }
        if (previous)
            setTabOrder(previous, control);
        previous = control;
        // Setting previous to the flag makes the next field, Portata, follow the flag rather than
        // Nome.
        if (f.field == R::Nome) {
            // The cast is sound because Nome's memo flag is false, so addEdit made this control.
            m_txtNome = static_cast<QLineEdit *>(control);
            setTabOrder(control, flag);
            previous = flag;
        }
    }

    // Both ends are looked up by object name in panel(), so the names in EnterLinks must match
    // those in Fields. The memos Ingredienti and Preparazione have no link of their own, and Note
    // links back to Nome.
    QList<QPair<QWidget *, QWidget *>> chain;
    for (const auto &[from, to] : EnterLinks)
        chain.append(
            QPair<QWidget *, QWidget *>(panel()->findChild<QWidget *>(QString::fromUtf16(from)),
                                        panel()->findChild<QWidget *>(QString::fromUtf16(to))));
    setEnterChain(chain);

    // The attachments of the card, kept in labels that are never shown.
    const struct
    {
        const char16_t *name;
        int field;
    } attachments[] = {
        {u"lblFile01", R::File01}, {u"lblFile02", R::File02}, {u"lblFile03", R::File03},
        {u"lblDesc01", R::Desc01}, {u"lblDesc02", R::Desc02}, {u"lblDesc03", R::Desc03},
    };
    // The order (three file labels, then three descriptions) is the one cmdFileClick indexes by:
    // index slot for the name, SlotCount + slot for the description.
    for (const auto &attachment : attachments)
        m_attachments.append(addHiddenField(QString::fromUtf16(attachment.name), attachment.field));
}

const QImage &TfrmRicette::defaultPicture() const
{
    // m_imgBianco is mutable, so this const method can load the picture once and cache it. The
    // returned reference points into the window.
    if (m_imgBianco.isNull())
        m_imgBianco = Artwork::defaultPhoto();
    return m_imgBianco;
}

void TfrmRicette::buildPhoto()
{
    // The picture comes with the first showing, which clears the card: start-up spares it.
    m_imgFoto = new PhotoBox(QStringLiteral("imgFoto"), panel());
    m_imgFoto->setGeometry(36, 100, 366, 274);
    // An assignment made after setPicture, as in afterRecordShown and btnSalvaFotoClick, overrides
    // whatever this handler set.
    connect(m_imgFoto, &PhotoBox::pictureChanged, this, [this] { m_photoChanged = true; });
    hints().addBackground(m_imgFoto);

    // clang-format off
    addButtons<TfrmRicette>(this, {
        {u"btnZoomFoto", u"zoom", {414, 94, 22, 22},
            u"Visualizza la foto nelle sue dimensioni reali.", &TfrmRicette::btnZoomFotoClick},
        {u"btnCancFoto", u"delete", {414, 120, 22, 22},
            u"Cancella la foto.", &TfrmRicette::btnCancFotoClick},
        {u"btnCaricaFoto", u"load_photo", {30, 388, 157, 40},
            u"Carica una foto esistente.", &TfrmRicette::btnCaricaFotoClick},
        {u"btnAcquisisciFoto", u"capture_photo", {199, 388, 157, 40},
            u"Acquisisci la foto da WebCam.", &TfrmRicette::btnAcquisisciFotoClick},
        {u"btnSalvaFoto", u"save_photo", {367, 388, 42, 40},
            u"Salva la foto su disco.", &TfrmRicette::btnSalvaFotoClick},
    });
    // clang-format on
}

// The Nome edit, kept from buildFields.
QWidget *TfrmRicette::firstField() const
{
    return m_txtNome;
}

void TfrmRicette::clearAttachments()
{
    // Empties all six hidden labels: file names and descriptions alike.
    for (QWidget *label : m_attachments)
        static_cast<QLabel *>(label)->clear();
}

void TfrmRicette::clearExtras()
{
    clearAttachments();
    m_imgFoto->setPicture(defaultPicture());
}

// The longest screen side in device pixels, clamped between the photo box's width and
// PhotoFile::LargestSide. For example, a 1920×1080 screen at ratio 1.25 gives 2400, which is then
// capped at LargestSide if that is smaller. Without a screen, LargestSide is used.
int TfrmRicette::photoSide() const
{
    const QScreen *shown = screen();
    if (!shown)
        return PhotoFile::LargestSide;
    const QSize pixels = shown->size() * shown->devicePixelRatio();
    return qBound(m_imgFoto->width(), qMax(pixels.width(), pixels.height()),
                  PhotoFile::LargestSide);
}

// A record without a photo file shows the default picture and leaves m_photoChanged true. Its next
// save then writes the default picture as that record's photo file.
void TfrmRicette::afterRecordShown(qint64 number)
{
    const QString folder = context().programFolder();
    const QImage photo = PhotoFile::load(folder, number, photoSide());
    m_imgFoto->setPicture(photo.isNull() ? defaultPicture() : photo);
    // A file that could not be read is kept for another try, never replaced by the default.
    m_photoChanged = !PhotoFile::exists(folder, number);
}

void TfrmRicette::afterSaved(qint64 number)
{
    // Each encoding loses quality: an unchanged photo is not written again.
    if (!m_photoChanged)
        return;
    // On failure, the box falls back to the default picture and m_photoChanged stays true, so the
    // next save tries again with what the box then shows.
    if (PhotoFile::save(context().programFolder(), number, m_imgFoto->picture()))
        m_photoChanged = false;
    else
        m_imgFoto->setPicture(defaultPicture());
}

void TfrmRicette::cmdSalvaClick()
{
    saveCard(m_txtNome, NameMissing, Dialogs::Kind::Plain);
}

// An empty position label marks a card that is not a stored record. Because the duplicate clears
// that label, a second duplicate is refused until the card has been saved.
void TfrmRicette::cmdDuplicaClick()
{
    if (TextRules::trim(lblPosizione()->text()).isEmpty()) {
        context().dialogs().refused(this, DuplicateRefused);
        return;
    }
    // The copy keeps the texts and the flag; attachments, number and photo start afresh.
    clearAttachments();
    lblPosizione()->clear();
    m_imgFoto->setPicture(defaultPicture());
    m_txtNome->setFocus();
    context().dialogs().outcome(this, DuplicateReady);
}

void TfrmRicette::cmdGuidaClick()
{
    const GuideTexts::Topic topic = GuideTexts::recipes();
    openGuide(topic.title, topic.text());
}

void TfrmRicette::cmdTrovaClick()
{
    TfrmTrovaRicette search(context(), this);
    search.lblMemory()->setText(QStringLiteral("ricette"));
    search.exec();
}

void TfrmRicette::cmdEsportaClick()
{
    TfrmExpRicette(context(), this).exec();
}

void TfrmRicette::cmdFileClick()
{
    TfrmAllegaCartella attach(context(), this);
    // btnApplicaClick in the attachment window acts only when it finds this word.
    attach.lblMemory()->setText(QStringLiteral("ricette"));
    // The hidden labels hold the three file names, then the three descriptions.
    for (int slot = 0; slot < TfrmAllegaCartella::SlotCount; ++slot) {
        // For slot 1, the name comes from index 1 (lblFile02) and the description from index 4
        // (lblDesc02).
        const auto text = [this](int i) {
            return TextRules::trim(static_cast<QLabel *>(m_attachments[i])->text());
        };
        attach.txtFile(slot)->setText(text(slot));
        attach.txtDesc(slot)->setText(text(TfrmAllegaCartella::SlotCount + slot));
    }
    attach.exec();
}

void TfrmRicette::cmdSegnalateClick()
{
    TfrmRicetteSegnalate(context(), this).exec();
}

void TfrmRicette::cmdWordClick()
{
    TfrmCreaRTF exporter(context(), this);
    exporter.lblMemory()->setText(QStringLiteral("ricette"));
    exporter.exec();
}

void TfrmRicette::cmdStampaClick()
{
    TfrmStampaRicette(context(), this).exec();
}

void TfrmRicette::btnCaricaFotoClick()
{
    const QString path = context().fileDialogs().openFile(this, PhotoOpenTitle, PhotoOpenFilter);
    if (path.isEmpty())
        return;
    // A pipe or a device chosen by mistake would block the window for good; the reader refuses
    // anything but a regular file.
    const QImage picture = PhotoFile::read(path, photoSide());
    m_imgFoto->setPicture(picture.isNull() ? defaultPicture() : picture);
}

void TfrmRicette::btnSalvaFotoClick()
{
    const QString path = context().fileDialogs().saveFile(this, PhotoSaveTitle, PhotoSaveFilter,
                                                          QStringLiteral("Foto.jpg"));
    if (path.isEmpty())
        return;
    // On success, both the box and m_photoChanged are left as they were.
    if (PhotoFile::saveAs(m_imgFoto->picture(), path))
        return;
    // The card shows the default picture, but its photo file is no more to be replaced than
    // before.
    const bool changed = m_photoChanged;
    m_imgFoto->setPicture(defaultPicture());
    m_photoChanged = changed;
}

void TfrmRicette::btnCancFotoClick()
{
    // Only the box changes here; the photo file is touched at save time, through afterSaved.
    m_imgFoto->setPicture(defaultPicture());
}

void TfrmRicette::btnZoomFotoClick()
{
    // The zoom window gets the picture as decoded, up to photoSide, not the file on disk.
    TfrmZoom(this, m_imgFoto->picture()).exec();
}

void TfrmRicette::btnAcquisisciFotoClick()
{
    // The webcam window calls this only on import with a captured frame, so the card's photo is
    // otherwise left alone.
    TfrmWebCam(context(), this, [this](const QImage &picture) {
        m_imgFoto->setPicture(picture);
    }).exec();
}
