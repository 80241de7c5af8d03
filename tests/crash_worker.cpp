// Writes cards as the card window does, without end, until it is killed: appends under the
// archive's lock and updates in place of earlier cards. Every card it writes is the one that
// card(number, round) in crash_cards.h describes, so that a test can tell whether what it
// finds after a kill is whole.
#include "core/archive/ArchiveFile.h"
#include "crash_cards.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString path = QDir(args[1]).filePath(QStringLiteral("Ricettario.pro"));
    const int round = args[2].toInt();
    QRandomGenerator random{quint32(round)};
    for (;;) {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        const qint64 count = archive.count();
        if (count > 0 && random.bounded(3) == 0) {
            const qint64 index = random.bounded(count);
            archive.seek(index);
            archive.write(CrashCards::card(index + 1, round));
        } else {
            archive.append(CrashCards::card(count + 1, round));
        }
        archive.close();
    }
}
