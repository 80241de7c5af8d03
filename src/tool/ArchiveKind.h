#pragma once

#include "core/archive/Record.h"

#include <QString>
#include <QStringView>

#include <span>

// The two archives as the tool names them on the command line and in its reports. Every
// command works on a RecordFormat, so recipes and menus share one code path.
struct ArchiveKind
{
    QStringView word;  // on the command line: "recipes" or "menus"
    QStringView title; // in reports
    const RecordFormat &(*format)();
    bool hasPhotos; // recipe n may have its photo "<n>.jpg" beside the archive

    QString path(const QString &folder) const;

    static std::span<const ArchiveKind> all();
    // nullptr for a word that names no archive.
    static const ArchiveKind *find(QStringView word);
};
