#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

class Record;

// A recipe card and schema.org's Recipe, the vocabulary that recipe web pages embed and that
// recipe servers import and export.
namespace SchemaRecipe {

// Every Recipe in a JSON-LD document, wherever it lies: the document itself, arrays, @graph,
// a page's mainEntity; a type given as a list counts too.
QList<QJsonObject> find(const QJsonValue &document);
bool isRecipe(const QJsonObject &object);

// The text of each field of a recipe card (index = TSchedaRicetta::Field), as the card
// window's controls would hold it: markup and character references read as plain text, one
// line per ingredient and step, fields without a counterpart empty.
QStringList cardTexts(const QJsonObject &recipe);
// The recipe's pictures as written in it (addresses, file names or data: URIs), in order.
QStringList images(const QJsonObject &recipe);

// The card as a Recipe. Card texts that the vocabulary cannot carry so that cardTexts() gives
// them back unchanged travel in properties of this program's own ("urn:zafferina:Vino"),
// which other readers pass over. `image` is the photo's file name, empty for none.
QJsonObject fromCard(const Record &card, const QString &image);

} // namespace SchemaRecipe
