/*
 * Holds the fixed table of archive kinds and looks them up. Only recipes have photos beside the
 * archive.
 */
#include "tool/ArchiveKind.h"

#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"

#include <QDir>

#include <array>

namespace {

const std::array<ArchiveKind, 2> Kinds = {{
    {u"recipes", u"Ricette", &TSchedaRicetta::recordFormat, true},
    {u"menus", u"Menu", &TSchedaMenu::recordFormat, false},
}};

} // namespace

QString ArchiveKind::path(const QString &folder) const
{
    // The file name comes from the kind's record format, joined to the folder.
    return QDir(folder).filePath(format().archiveName.toString());
}

std::span<const ArchiveKind> ArchiveKind::all()
{
    return Kinds;
}

const ArchiveKind *ArchiveKind::find(QStringView word)
{
    for (const ArchiveKind &kind : Kinds) {
        // Exact, case-sensitive match: "Recipes" finds nothing and gives nullptr.
        if (kind.word == word)
            return &kind;
    }
    return nullptr;
}
