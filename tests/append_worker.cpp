// Appends cards to a recipe archive as fast as it can, as another copy of the program
// would: open, locked append, close for every card. Prints each card's number.
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaRicetta.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString path = QDir(args[1]).filePath(QStringLiteral("Ricettario.pro"));
    const int count = args[2].toInt();
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        TSchedaRicetta card;
        card.setText(TSchedaRicetta::Nome, QStringLiteral("%1-%2").arg(args[3]).arg(i));
        card.setFlag(false);
        ArchiveFile archive(path, TSchedaRicetta::Size);
        out << archive.append(card.bytes()) + 1 << '\n';
        archive.close();
    }
    return 0;
}
