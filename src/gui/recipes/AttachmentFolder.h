#pragma once

#include <QString>

// The one flat folder beside the program that keeps the copies of the recipes' attached files.
// A bare file name identifies one copy for all recipes.
namespace AttachmentFolder {

QString path(const QString &programFolder);

// True for a name that stays inside the folder: no separators of either system, not "." or
// "..". Names come from cards as well, and a card may carry anything.
bool isBareName(const QString &name);

// Where the copy called `name` lives; empty when the name is not bare.
QString filePath(const QString &programFolder, const QString &name);

// Copies `source` over `target` through a temporary file, so a failure leaves any previous
// target as it was; a file copied onto itself stays whole.
bool copy(const QString &source, const QString &target);

} // namespace AttachmentFolder
