#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/files/FileKind.h"
#include "tool/Console.h"

#include <QDir>

#include <optional>

// Card `number` (from 1) of an archive, or nothing after telling the user why.
template <typename Card> std::optional<Card> readCard(const QString &folder, qint64 number)
{
    const QString name = Card::recordFormat().archiveName.toString();
    const QString path = QDir(folder).filePath(name);
    // A dangling or looping link is not "missing": opening it says what is wrong.
    if (FileKind::of(path).kind == FileKind::Kind::Missing) {
        Console::err(QStringLiteral("Errore: l'archivio %1 non esiste.").arg(name));
        return std::nullopt;
    }
    try {
        ArchiveFile archive(path, Card::Size, ArchiveFile::Mode::ReadExisting);
        const qint64 count = archive.count();
        if (number < 1 || number > count) {
            Console::err(QStringLiteral("Errore: la scheda numero %1 non esiste: l'archivio %2 "
                                        "contiene %3 schede.")
                             .arg(number)
                             .arg(name)
                             .arg(count));
            return std::nullopt;
        }
        archive.seek(number - 1);
        return Card(archive.read());
    } catch (const IoError &error) {
        Console::err(QStringLiteral("Errore: ") + error.message());
        return std::nullopt;
    }
}
