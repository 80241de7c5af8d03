#pragma once

#include "core/archive/Record.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Recipes from the wider recipe world: saved web pages (with or without their "_files"
// folder) and JSON-LD files, read into recipe cards as a save from the card window would
// store them.
namespace WebRecipes {

// The recipes a file holds, or why it holds none that can be read.
struct Found
{
    QList<QJsonObject> recipes;
    QString error; // in Italian, for the user; empty when recipes were found
};

// Files whose name says they may hold recipes: .html, .htm, .json, .jsonld.
bool isRecipeFile(const QString &path);

// The schema.org recipes in a file: its JSON-LD (also inside @graph and nested items), or,
// for a page without any, its microdata.
Found read(const QString &path);

// One recipe as a card ready to be appended, with what the import changed or left out.
struct Card
{
    Record record;
    QImage photo; // null when the recipe has no picture that could be read here
    QStringList warnings;
};

// The card a save from the window would store for `recipe`, read from the file `path`:
// texts trimmed to the fields' widths and turned into Windows-1252 (a warning names each
// field changed so), flag "No". Its photo is the first picture that is a local file of the
// saved page or a data: URI; a web address is never fetched.
Card toCard(const QJsonObject &recipe, const QString &path);

} // namespace WebRecipes
