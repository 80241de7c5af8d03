#pragma once

#include <QString>

struct ArchiveKind;

// The tool's commands. Each works on the program folder it is given and returns the
// process exit code.
namespace Commands {

enum ExitCode {
    Success = 0,
    Failure = 1, // an operation failed, an input was refused, or check found a problem
    Usage = 2,
};

// Every card of the archive as a JSON array on standard output.
int dumpArchive(const QString &folder, const ArchiveKind &kind);
// Appends the cards of a JSON file ("-" for standard input) as saves would, after checking
// the whole input; prints the number of each new card.
int importArchive(const QString &folder, const ArchiveKind &kind, const QString &file);
// Writes card `number` (from 1) as its printed page to a PDF file.
int printRecipe(const QString &folder, qint64 number, const QString &out, bool withPhoto);
int printMenu(const QString &folder, qint64 number, const QString &out);
// Reports on the folder, both archives, the photos and the password store without changing
// anything; as text, or as one JSON object for scripts.
int checkFolder(const QString &folder, bool asJson = false);

} // namespace Commands
