/*
 * Reads a saved web page or a JSON-LD file into schema.org Recipe objects, and turns one of them
 * into a recipe card with a photo and warnings. read() checks the file's size and readability,
 * then treats it as JSON or HTML by its suffix or its first bytes. An HTML page is decoded, parsed
 * and searched for ld+json script blocks; only when none gives a recipe is its microdata read.
 * toCard() takes the texts from SchemaRecipe::cardTexts, stores them as a save from the window
 * does, gathers a warning per changed field, and looks for the photo among the page's own files
 * and data: URIs.
 */
#include "core/exchange/WebRecipes.h"

#include "core/archive/Cp1252.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "core/exchange/Html.h"
#include "core/exchange/Microdata.h"
#include "core/exchange/SchemaRecipe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace WebRecipes {

namespace {

// A saved page is a few megabytes at most; anything far beyond is no page to read whole.
constexpr qint64 LargestFile = 64 * 1024 * 1024;
// Pages that load their pictures late put a tiny placeholder where the photo goes.
constexpr int SmallestPhoto = 16;

// Compares the lower-cased last suffix, so "Torta.HTML" matches "html"; a name without a dot has
// an empty suffix and matches nothing.
bool hasSuffix(const QString &path, std::initializer_list<QStringView> suffixes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (QStringView each : suffixes) {
        if (suffix == each)
            return true;
    }
    return false;
}

// The suffix decides first; for any other name, a file whose first 64 bytes, trimmed, begin with
// '{' or '[' counts as JSON, so a ".txt" starting with "  [{" is read as JSON.
bool looksLikeJson(const QString &path, QByteArrayView content)
{
    if (hasSuffix(path, {u"json", u"jsonld"}))
        return true;
    if (hasSuffix(path, {u"html", u"htm", u"xhtml"}))
        return false;
    const QByteArray start =
        content.first(qMin<qsizetype>(64, content.size())).trimmed().toByteArray();
    return start.startsWith('{') || start.startsWith('[');
}

// JSON as sites write it: some put raw line breaks or tabs inside their texts, which JSON
// does not allow; read as blanks, the recipe survives.
QJsonDocument tolerantJson(QByteArrayView text, bool *ok)
{
    QByteArray bytes = text.trimmed().toByteArray();
    // Strips a comment or CDATA wrapper some pages put around the script's text: after "<![CDATA["
    // the first '[' is at index 2 and 9 bytes go, after "<!--" 4 bytes go. Either closer, "]]>" or
    // "-->", is then cut, whichever opener was seen.
    if (bytes.startsWith("<!--") || bytes.startsWith("<![CDATA[")) {
        bytes = bytes.sliced(bytes.indexOf('[') == 2 ? 9 : 4);
        bytes.chop(bytes.endsWith("]]>") ? 3 : (bytes.endsWith("-->") ? 3 : 0));
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The blanking runs only when the first parse fails; a line break between tokens becomes a
    // blank too, which JSON reads the same.
    if (error.error != QJsonParseError::NoError) {
        for (char &ch : bytes) {
            if (ch == '\n' || ch == '\r' || ch == '\t')
                ch = ' ';
        }
        document = QJsonDocument::fromJson(bytes, &error);
    }
    *ok = error.error == QJsonParseError::NoError;
    return document;
}

// A document that is neither an array nor an object gives an empty object, in which find() sees no
// recipe.
QJsonValue documentValue(const QJsonDocument &document)
{
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The page's text: UTF-8 unless the page says it is written in a Western Windows or Latin-1
// code page.
QString pageText(const QByteArray &bytes)
{
    // Only the first charset= in the first 4096 bytes counts, and only the 16 bytes after it, so
    // charset="windows-1252" is caught through its "1252". Any other name, or none, means UTF-8
    // with a leading byte-order mark dropped.
    const QByteArray head = bytes.left(4096).toLower();
    const qsizetype charset = head.indexOf("charset=");
    if (charset >= 0) {
        const QByteArray name = head.mid(charset + 8, 16);
        if (name.contains("1252") || name.contains("8859-1") || name.contains("latin1"))
            return Cp1252::decode(bytes);
    }
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
}

// Walks the tree depth-first in page order. A block that is not JSON even after tolerantJson is
// skipped silently. Script elements are not descended into; other non-text elements are.
void jsonLdBlocks(const HtmlElement &element, QList<QJsonObject> &found)
{
    for (const HtmlElement &child : element.children) {
        if (child.name == u"script" && child.attribute(u"type").toLower().contains(u"ld+json")) {
            bool ok = false;
            const QJsonDocument document = tolerantJson(child.text.toUtf8(), &ok);
            if (!ok)
                continue;
            // Some pages repeat their recipe in a second block: one card is enough.
            for (const QJsonObject &recipe : SchemaRecipe::find(documentValue(document))) {
                if (!found.contains(recipe))
                    found << recipe;
            }
        } else if (!child.isText()) {
            jsonLdBlocks(child, found);
        }
    }
}

// ------------------------------------------------------------------------------- photos

QImage decodePicture(QIODevice *device)
{
    // The format comes from the bytes, not from a name, and the picture's orientation tag is
    // applied. A failed read gives a null image whose 0×0 size the check below also rejects, as it
    // rejects a 1×1 placeholder.
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.width() < SmallestPhoto || picture.height() < SmallestPhoto)
        return {};
    return picture;
}

// "data:image/png;base64,AAAA" has the header "data:image/png;base64" and is base64-decoded; a
// header without ";base64" means a percent-encoded payload. No comma gives no picture.
QImage dataUriPicture(const QString &uri)
{
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0)
        return {};
    const QString header = uri.first(comma);
    const QByteArray payload = uri.sliced(comma + 1).toLatin1();
    QByteArray bytes = header.endsWith(u";base64", Qt::CaseInsensitive)
                           ? QByteArray::fromBase64(payload)
                           : QByteArray::fromPercentEncoding(payload);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(&buffer);
}

// A file inside the page's own folder; nothing for a path that leads out of it.
QImage localPicture(const QDir &folder, const QString &relative)
{
    // Canonical paths resolve ".." and symbolic links, so "../x.jpg", or a link pointing out of
    // the folder, is refused. The trailing '/' keeps a sibling folder whose name merely begins the
    // same from passing. A missing file has no canonical path, hence the isFile() check first.
    const QFileInfo file(folder.filePath(relative));
    const QString inside = folder.canonicalPath() + u'/';
    if (!file.isFile() || !file.canonicalFilePath().startsWith(inside))
        return {};
    QFile in(file.canonicalFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return decodePicture(&in);
}

struct Photo
{
    QImage picture;
    QStringList warnings;
};

// Tries the pictures in the recipe's order and returns the first that decodes, with no warning.
// When none does, the warning names the first web address if there was one, otherwise the first
// picture, cut to 80 characters since a data: URI can be huge. No pictures at all gives no
// warning.
Photo findPhoto(const QStringList &images, const QString &path)
{
    const QFileInfo page(path);
    const QDir folder = page.absoluteDir();
    // A browser saves the page's pictures in "<page>_files" beside it.
    const QString savedFiles = page.completeBaseName() + QStringLiteral("_files");
    QStringList webAddresses;
    for (const QString &image : images) {
        const QUrl url(image);
        QImage picture;
        if (image.startsWith(u"data:", Qt::CaseInsensitive)) {
            picture = dataUriPicture(image);
        } else if (url.scheme() == u"http" || url.scheme() == u"https" || image.startsWith(u"//")) {
            picture = localPicture(folder, savedFiles + u'/' + url.fileName());
            if (picture.isNull())
                webAddresses << image;
        } else if (url.isLocalFile()) {
            // Made relative to the page's folder only to be joined again; the canonical check
            // still refuses a file: URL outside it.
            picture = localPicture(folder, folder.relativeFilePath(url.toLocalFile()));
        } else {
            // Anything else is taken as a percent-encoded path relative to the page, as saved
            // pages write "a%20b.jpg".
            picture = localPicture(folder, QUrl::fromPercentEncoding(url.path().toUtf8()));
        }
        if (!picture.isNull())
            return {picture, {}};
    }
    if (!webAddresses.isEmpty())
        return {{},
                {QStringLiteral("la foto è un indirizzo web e non è stata scaricata: %1")
                     .arg(webAddresses.first())}};
    if (!images.isEmpty())
        return {{},
                {QStringLiteral("la foto %1 non si trova o non è un'immagine leggibile.")
                     .arg(images.first().left(80))}};
    return {};
}

// What storing `text` in `field` changes, as the save from the window stores it.
QStringList fieldWarnings(int field, const QString &text)
{
    // More '?' after encoding than the text had means some characters had no Windows-1252 byte. A
    // field holds its width less one byte: with width 41, more than 40 encoded bytes warns.
    const FieldSpec &slot = TSchedaRicetta::recordFormat().fields[field];
    const QByteArray encoded = Cp1252::encode(text);
    QStringList warnings;
    if (encoded.count('?') > text.count(u'?'))
        warnings << QStringLiteral("nel campo %1 i caratteri che l'archivio non ammette sono "
                                   "diventati \"?\".")
                        .arg(slot.name);
    if (encoded.size() > slot.width - 1)
        warnings << QStringLiteral("il campo %1 è troppo lungo: sono stati tenuti i primi %2 "
                                   "caratteri.")
                        .arg(slot.name)
                        .arg(slot.width - 1);
    return warnings;
}

} // namespace

// Decides by name alone; the file is not opened.
bool isRecipeFile(const QString &path)
{
    return hasSuffix(path, {u"html", u"htm", u"json", u"jsonld"});
}

Found read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {{}, QStringLiteral("%1 non è un file che si possa leggere.").arg(path)};
    // The size is checked before opening, and the read below takes at most one byte past the
    // limit, so a file that grew since the check stays bounded.
    if (info.size() > LargestFile)
        return {{}, QStringLiteral("%1 è troppo grande per essere una pagina web.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("impossibile leggere %1: %2").arg(path, file.errorString())};
    const QByteArray content = file.read(LargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("impossibile leggere %1: %2").arg(path, file.errorString())};

    Found found;
    if (looksLikeJson(path, content)) {
        bool ok = false;
        const QJsonDocument document = tolerantJson(content, &ok);
        // Only the JSON path can fail on syntax; the HTML parser takes any text.
        if (!ok)
            return {{}, QStringLiteral("%1 non contiene JSON valido.").arg(path)};
        found.recipes = SchemaRecipe::find(documentValue(document));
    } else {
        const HtmlElement page = Html::parse(pageText(content));
        jsonLdBlocks(page, found.recipes);
        if (found.recipes.isEmpty())
            found.recipes = Microdata::recipes(page);
    }
    // error is set only when no recipe was found, so exactly one of the two members is filled.
    if (found.recipes.isEmpty())
        found.error =
            QStringLiteral("in %1 non c'è nessuna ricetta (schema.org Recipe).").arg(path);
    return found;
}

Card toCard(const QJsonObject &recipe, const QString &path)
{
    const QStringList texts = SchemaRecipe::cardTexts(recipe);
    // texts is indexed by field number and must hold FieldCount entries.
    Card card{TSchedaRicetta(), {}, {}};
    for (int field = 0; field < TSchedaRicetta::FieldCount; ++field) {
        // Segnalata is not taken from the recipe; setFlag(false) below sets it to "No" for every
        // imported card.
        if (field == TSchedaRicetta::Segnalata)
            continue;
        // Converted as a save converts the window's controls.
        const QString stored = TextRules::storedLineBreaks(texts[field]);
        card.record.setText(field, stored);
        // Warnings come field by field in field order, then the photo's.
        card.warnings << fieldWarnings(field, stored);
    }
    card.record.setFlag(false);
    Photo photo = findPhoto(SchemaRecipe::images(recipe), path);
    card.photo = std::move(photo.picture);
    card.warnings << photo.warnings;
    return card;
}

} // namespace WebRecipes
