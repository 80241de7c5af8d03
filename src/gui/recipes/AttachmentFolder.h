#pragma once

#include <QString>

// The one flat folder beside the program that keeps the copies of the recipes' attached files.
// A bare file name identifies one copy for all recipes.
namespace AttachmentFolder {

// Why a copy could not be made, as the user reads it.
extern const QString NameNotAllowed;
extern const QString FolderNotMade;
extern const QString FolderIsAFile;
extern const QString TargetIsAFolder;
extern const QString SourceNotAFile;
extern const QString SourceUnreadable;
extern const QString WriteFailed;

QString path(const QString &programFolder);

// True for a name that stays inside the folder: no separators of either system, not "." or
// "..". Names come from cards as well, and a card may carry anything.
bool isBareName(const QString &name);

// Where the copy called `name` lives; empty when the name is not bare.
QString filePath(const QString &programFolder, const QString &name);

// The file that opening `name` may hand to the shell: empty when the name is not bare, or when
// the entry is a link that leads out of the folder or nowhere.
QString openablePath(const QString &programFolder, const QString &name);

// Creates the folder when it is missing. Empty when it is there, or why it is not.
QString makeFolder(const QString &programFolder);

// Empty when `source` is a file that a copy can read, or why it is not.
QString sourceProblem(const QString &source);

// Something, a link included, already has the name `target`.
bool entryExists(const QString &target);

// Copies `source` over `target` through a temporary file, so a failure leaves any previous
// target as it was; a file copied onto itself stays whole. A link standing at `target` is
// replaced by the copy, never written through. Empty on success, or why it failed.
QString copy(const QString &source, const QString &target);

} // namespace AttachmentFolder
