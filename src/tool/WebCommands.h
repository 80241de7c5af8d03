#pragma once

#include <QString>
#include <QStringList>

// The bridge to the wider recipe world: saved web pages and schema.org JSON-LD.
namespace WebCommands {

// Appends one recipe card for each schema.org Recipe found in each file, as saves from the
// card window would, with its photo; prints the number of each new card. A file without a
// recipe is refused whole and makes the exit code Failure.
int importWeb(const QString &folder, const QStringList &files);

// Card `which` ("all", or a number from 1) as schema.org Recipe JSON-LD, to `out` or, when
// it is empty or "-", to standard output. Photos are named by their file names; written to a
// file in another folder, they are copied beside it.
int exportJsonLd(const QString &folder, const QString &which, const QString &out);

} // namespace WebCommands
