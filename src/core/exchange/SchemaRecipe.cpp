/*
 * Maps schema.org Recipe objects to the card's field texts and back. find walks a JSON-LD document
 * for objects typed Recipe. cardTexts turns each one into a list indexed by TSchedaRicetta fields:
 * it flattens values with textOf and folds authors, address, yield and keywords into Fonte and
 * Note. fromCard goes the other way and splits those labelled texts back out. It also stores,
 * under OwnPrefix keys, each field that cardTexts would rebuild differently, and cardTexts prefers
 * those keys when reading. Every walk over JSON stops at MaxDepth.
 */
#include "core/exchange/SchemaRecipe.h"

#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "core/exchange/Duration.h"
#include "core/exchange/Html.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace SchemaRecipe {

namespace {

using R = TSchedaRicetta;

const QString OwnPrefix = QStringLiteral("urn:zafferina:");
const QString YieldLabel = QStringLiteral("Dosi: ");
const QString KeywordsLabel = QStringLiteral("Parole chiave: ");
const QString AddressLabel = QStringLiteral("Indirizzo: ");
const QString NoteSeparator = QStringLiteral(" - ");
const QString SourceSeparator = QStringLiteral(" - ");

// Walking a document stops this deep: a hostile file cannot exhaust the stack.
constexpr int MaxDepth = 64;

// OwnPrefix followed by the field's name as the record format gives it, so each field has one key.
QString ownKey(int field)
{
    return OwnPrefix + R::recordFormat().fields[field].name.toString();
}

bool hasType(const QJsonValue &type, QStringView wanted)
{
    if (type.isArray()) {
        for (const QJsonValue &each : type.toArray()) {
            if (hasType(each, wanted))
                return true;
        }
        return false;
    }
    // "Recipe", "schema:Recipe", "http://schema.org/Recipe".
    const QString name = type.toString();
    // Cuts after the last '/' or ':', whichever comes later. With neither, cut is -1 and the whole
    // name is compared. A non-string reads as empty and does not match "Recipe".
    const qsizetype cut = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u':'));
    return QStringView(name).sliced(cut + 1) == wanted;
}

void collect(const QJsonValue &value, QList<QJsonObject> &found, int depth)
{
    if (depth > MaxDepth)
        return;
    if (value.isArray()) {
        for (const QJsonValue &each : value.toArray())
            collect(each, found, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    // A Recipe is taken whole and its inside is not searched, so a recipe nested in a recipe is
    // not listed apart.
    if (isRecipe(object)) {
        found << object;
        return;
    }
    // The values of every other object are searched, which reaches @graph lists and nested
    // objects.
    for (auto it = object.begin(); it != object.end(); ++it)
        collect(it.value(), found, depth + 1);
}

// The plain text of a value: lines joined by '\n'.
QString textOf(const QJsonValue &value, int depth = 0)
{
    if (depth > MaxDepth)
        return {};
    switch (value.type()) {
    case QJsonValue::String:
        return Html::toPlainText(value.toString());
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are written without decimals: 4.0 gives "4", and 4.5 gives "4.5".
        return number == double(qint64(number)) ? QString::number(qint64(number))
                                                : QString::number(number);
    }
    case QJsonValue::Array: {
        QStringList parts;
        for (const QJsonValue &each : value.toArray()) {
            const QString text = textOf(each, depth + 1);
            // Empty and repeated texts are dropped: ["a", "a", "b"] gives "a, b".
            if (!text.isEmpty() && !parts.contains(text))
                parts << text;
        }
        return parts.join(QStringLiteral(", "));
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // An object reads as its first non-empty name, text or @value; a person or organisation
        // gives its name.
        for (QStringView key : {u"name", u"text", u"@value"}) {
            const QString text = textOf(object.value(key), depth + 1);
            if (!text.isEmpty())
                return text;
        }
        return {};
    }
    default:
        return {};
    }
}

QString oneLine(const QString &text)
{
    QString line = text;
    return line.replace(u'\n', u' ');
}

QStringList lines(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// Each array item adds its own lines, with empty lines left out.
QString linesOf(const QJsonValue &value)
{
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue &each : value.toArray())
            out << lines(textOf(each));
    } else {
        out << lines(textOf(value));
    }
    return out.join(u'\n');
}

void instructionLines(const QJsonValue &value, QStringList &out, int depth)
{
    if (depth > MaxDepth)
        return;
    if (value.isArray()) {
        for (const QJsonValue &each : value.toArray())
            instructionLines(each, out, depth + 1);
        return;
    }
    if (!value.isObject()) {
        out << lines(textOf(value));
        return;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue steps = object.value(u"itemListElement");
    // An object counts as a section when typed HowToSection, or when it has itemListElement but no
    // text.
    if (hasType(object.value(u"@type"), u"HowToSection") ||
        (!steps.isUndefined() && !object.contains(u"text"))) {
        // A section: its name as a heading line, then its steps.
        out << lines(textOf(object.value(u"name")));
        instructionLines(steps, out, depth + 1);
        return;
    }
    // A step gives the lines of the first non-empty text, name or description; an object with none
    // of them adds nothing.
    for (QStringView key : {u"text", u"name", u"description"}) {
        const QStringList text = lines(textOf(object.value(key)));
        if (!text.isEmpty()) {
            out << text;
            return;
        }
    }
}

QString instructions(const QJsonValue &value)
{
    QStringList out;
    instructionLines(value, out, 0);
    return out.join(u'\n');
}

// An absent or unreadable duration counts as 0.
qint64 isoSeconds(const QJsonValue &value)
{
    return Duration::fromIso(textOf(value)).value_or(0);
}

// The total time, or preparation and cooking together; a total of nothing, which some sites
// write, says nothing. A time that is no ISO 8601 duration is kept as written.
QString time(const QJsonObject &recipe)
{
    const QString total = oneLine(textOf(recipe.value(u"totalTime")));
    // A total that reads as zero, such as "PT0M", fails the test below and falls through to
    // preparation plus cooking.
    const qint64 seconds = isoSeconds(total);
    if (seconds > 0)
        return Duration::toItalian(seconds);
    // A total that is not ISO 8601, such as "1 ora circa", is kept as written.
    if (!total.isEmpty() && !Duration::fromIso(total))
        return total;
    const qint64 parts =
        isoSeconds(recipe.value(u"prepTime")) + isoSeconds(recipe.value(u"cookTime"));
    // "PT20M" of preparation and "PT40M" of cooking give 3600 seconds, "1 ora".
    return parts > 0 ? Duration::toItalian(parts) : QString();
}

QString address(const QJsonValue &value)
{
    // An object gives its @id, or its url when the @id is empty.
    if (value.isObject())
        return address(value.toObject().value(u"@id")).isEmpty()
                   ? address(value.toObject().value(u"url"))
                   : address(value.toObject().value(u"@id"));
    if (value.isArray())
        return address(value.toArray().first());
    // Anything else that is not a string reads as empty.
    return value.toString().trimmed();
}

QString names(const QJsonObject &recipe)
{
    QStringList names;
    for (QStringView key : {u"author", u"publisher"}) {
        const QString name = oneLine(textOf(recipe.value(key)));
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

QString pageAddress(const QJsonObject &recipe)
{
    QString url = address(recipe.value(u"url"));
    if (url.isEmpty())
        url = address(recipe.value(u"mainEntityOfPage"));
    // Only a text with "://" counts as a page address, so a relative path or a "#recipe" id is
    // dropped.
    return url.contains(u"://") ? url : QString();
}

// The names and the page's address, when both fit in the field; else the names, and the
// address goes to the notes.
QString source(const QJsonObject &recipe)
{
    const QString author = names(recipe);
    const QString url = pageAddress(recipe);
    // With one part empty, the other stands alone, or the source is empty.
    if (author.isEmpty() || url.isEmpty())
        return author + url;
    const QString both = author + SourceSeparator + url;
    // The joined text must be shorter than the Fonte field's width; otherwise only the names are
    // kept, and note() then carries the address.
    return both.size() < R::recordFormat().fields[R::Fonte].width ? both : author;
}

QString servings(const QJsonValue &value)
{
    // Sites often give both "4" and "4 porzioni": the one with words says more.
    if (value.isArray()) {
        QString first;
        for (const QJsonValue &each : value.toArray()) {
            const QString text = oneLine(textOf(each));
            if (first.isEmpty())
                first = text;
            // A text with anything besides digits, blanks, dots and commas wins, so ["4", "4
            // porzioni"] gives "4 porzioni"; an all-numeric list gives its first entry.
            if (text.contains(QRegularExpression(QStringLiteral("[^\\d\\s.,]"))))
                return text;
        }
        return first;
    }
    return oneLine(textOf(value));
}

QString note(const QJsonObject &recipe)
{
    QStringList parts;
    const QString yield = servings(recipe.value(u"recipeYield"));
    if (!yield.isEmpty())
        parts << YieldLabel + yield;
    const QString keywords = oneLine(textOf(recipe.value(u"keywords")));
    if (!keywords.isEmpty())
        parts << KeywordsLabel + keywords;
    const QString url = pageAddress(recipe);
    // The address goes to the note only when source() could not fit it.
    if (!url.isEmpty() && !source(recipe).contains(url))
        parts << AddressLabel + url;
    // For example, "Dosi: 4 - Parole chiave: pasta".
    return parts.join(NoteSeparator);
}

// ------------------------------------------------------------------------------- reverse

QJsonArray nonEmptyLines(const QString &text, bool asSteps)
{
    QJsonArray out;
    // Lines that are blank after trimming are dropped. As steps, each line becomes a HowToStep
    // with its text.
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (asSteps)
            out.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                   {QStringLiteral("text"), trimmed}});
        else
            out.append(trimmed);
    }
    return out;
}

void putSource(QJsonObject &recipe, const QString &fonte)
{
    QString names = fonte;
    // Only the text after the last separator is tested as an address. A Fonte of names, separator
    // and an http address gives url and author; a Fonte that is only an address gives url and no
    // author.
    const qsizetype cut = fonte.lastIndexOf(SourceSeparator);
    const QString tail = cut < 0 ? fonte : fonte.sliced(cut + SourceSeparator.size());
    if (tail.startsWith(u"http://") || tail.startsWith(u"https://")) {
        recipe.insert(u"url", tail);
        names = cut < 0 ? QString() : fonte.first(cut);
    }
    if (!names.isEmpty())
        recipe.insert(u"author", QJsonObject{{QStringLiteral("@type"), QStringLiteral("Person")},
                                             {QStringLiteral("name"), names}});
}

void putNote(QJsonObject &recipe, const QString &note)
{
    // Parts without one of the three labels are dropped here; the final check in fromCard then
    // keeps such a note whole under its own key.
    for (const QString &part : note.split(NoteSeparator)) {
        if (part.startsWith(YieldLabel))
            recipe.insert(u"recipeYield", part.sliced(YieldLabel.size()));
        else if (part.startsWith(KeywordsLabel))
            recipe.insert(u"keywords", part.sliced(KeywordsLabel.size()));
        else if (part.startsWith(AddressLabel))
            recipe.insert(u"url", part.sliced(AddressLabel.size()));
    }
}

void putText(QJsonObject &recipe, QStringView key, const QString &text)
{
    // Empty card texts add no key.
    if (!text.isEmpty())
        recipe.insert(key, text);
}

} // namespace

bool isRecipe(const QJsonObject &object)
{
    return hasType(object.value(u"@type"), u"Recipe");
}

QList<QJsonObject> find(const QJsonValue &document)
{
    QList<QJsonObject> found;
    collect(document, found, 0);
    return found;
}

QStringList cardTexts(const QJsonObject &recipe)
{
    // One empty text per field; fields with no vocabulary property, such as Vino, stay empty
    // unless an own key fills them.
    QStringList texts(R::FieldCount);
    texts[R::Nome] = oneLine(textOf(recipe.value(u"name")));
    texts[R::Portata] = oneLine(textOf(recipe.value(u"recipeCategory")));
    texts[R::Nazionalita] = oneLine(textOf(recipe.value(u"recipeCuisine")));
    texts[R::Tempo] = time(recipe);
    // A nutrition that is no object reads as empty, so Calorie stays empty.
    texts[R::Calorie] = oneLine(textOf(recipe.value(u"nutrition").toObject().value(u"calories")));
    // recipeIngredient wins; "ingredients" is read only when it is absent.
    const QJsonValue ingredients = recipe.contains(u"recipeIngredient")
                                       ? recipe.value(u"recipeIngredient")
                                       : recipe.value(u"ingredients");
    texts[R::Ingredienti] = linesOf(ingredients);
    texts[R::Preparazione] = instructions(recipe.value(u"recipeInstructions"));
    texts[R::Descrizione] = oneLine(textOf(recipe.value(u"description")));
    texts[R::Fonte] = source(recipe);
    texts[R::Note] = note(recipe);
    // Own keys override the mapped texts, but only when they hold strings, and never for
    // Segnalata.
    for (int field = 0; field < R::FieldCount; ++field) {
        const QJsonValue own = recipe.value(ownKey(field));
        if (own.isString() && field != R::Segnalata)
            texts[field] = own.toString();
    }
    return texts;
}

QStringList images(const QJsonObject &recipe)
{
    QStringList found;
    const QJsonValue image = recipe.value(u"image");
    // A single image value is wrapped as a one-item list.
    const QJsonArray all = image.isArray() ? image.toArray() : QJsonArray{image};
    for (const QJsonValue &each : all) {
        if (each.isObject()) {
            const QJsonObject object = each.toObject();
            // The first key that holds a string is taken, and the others are skipped.
            for (QStringView key : {u"contentUrl", u"url", u"@id"}) {
                if (object.value(key).isString()) {
                    found << object.value(key).toString().trimmed();
                    break;
                }
            }
        } else if (each.isString()) {
            found << each.toString().trimmed();
        }
    }
    // Drops addresses that were blank, and so empty after trimming.
    found.removeAll(QString());
    return found;
}

QJsonObject fromCard(const Record &card, const QString &image)
{
    QJsonObject recipe{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                       {QStringLiteral("@type"), QStringLiteral("Recipe")}};
    putText(recipe, u"name", card.text(R::Nome));
    putText(recipe, u"recipeCategory", card.text(R::Portata));
    putText(recipe, u"recipeCuisine", card.text(R::Nazionalita));
    // A Tempo that fromItalian cannot read gets no totalTime; the final check then keeps it under
    // its own key.
    if (const std::optional<qint64> seconds = Duration::fromItalian(card.text(R::Tempo)))
        recipe.insert(u"totalTime", Duration::toIso(*seconds));
    if (!card.text(R::Calorie).isEmpty())
        recipe.insert(u"nutrition",
                      QJsonObject{{QStringLiteral("@type"), QStringLiteral("NutritionInformation")},
                                  {QStringLiteral("calories"), card.text(R::Calorie)}});
    const QJsonArray ingredients = nonEmptyLines(card.text(R::Ingredienti), false);
    if (!ingredients.isEmpty())
        recipe.insert(u"recipeIngredient", ingredients);
    const QJsonArray steps = nonEmptyLines(card.text(R::Preparazione), true);
    if (!steps.isEmpty())
        recipe.insert(u"recipeInstructions", steps);
    putText(recipe, u"description", card.text(R::Descrizione));
    putSource(recipe, card.text(R::Fonte));
    putNote(recipe, card.text(R::Note));
    // Only a non-empty image address is written.
    putText(recipe, u"image", image);

    // What a reader of the vocabulary alone would get back differently travels as it is.
    const QStringList back = cardTexts(recipe);
    for (int field = 0; field < R::FieldCount; ++field) {
        // Both sides are compared under the card's rules, CR LF line breaks and trimming by code,
        // so differences of form alone add no key. Any non-empty field without a property, such as
        // Vino, always travels under its own key. Segnalata is never written.
        if (field != R::Segnalata &&
            TextRules::trim(TextRules::storedLineBreaks(back[field])) != card.text(field))
            recipe.insert(ownKey(field), card.text(field));
    }
    return recipe;
}

} // namespace SchemaRecipe
