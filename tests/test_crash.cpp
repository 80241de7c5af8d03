// A copy of the program killed with SIGKILL at random moments while it appends and updates
// cards: once the archive is opened again, every card written before is whole, byte for byte
// one of the versions written, and at most the one card being appended is left partial at the
// end. (A kill lands between two pages of a write, so an update in place alone would leave the
// first pages of the new card over the old one.)
#include "core/archive/ArchiveFile.h"
#include "crash_cards.h"
#include "support/Files.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/types.h>

namespace {

qsizetype firstDifference(const QByteArray &stored, qint64 number, int round)
{
    const QByteArray latest = CrashCards::card(number, round);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] != latest[i])
            return i;
    }
    return -1;
}

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoCard();
};

void TestCrash::killedWriterLosesNoCard()
{
    constexpr int Rounds = 40;
    constexpr qint64 Size = TSchedaRicetta::Size;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    QRandomGenerator random(20261212);
    QByteArray before;
    for (int round = 1; round <= Rounds; ++round) {
        QProcess worker;
        worker.start(QStringLiteral(ZAFFERINA_CRASH_WORKER), {dir.path(), QString::number(round)});
        QVERIFY(worker.waitForStarted());
        // The worker writes until it is killed; the moment varies from round to round.
        QVERIFY(!worker.waitForFinished(5 + random.bounded(40)));
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished());

        // The next copy of the program to open the archive finishes an interrupted update.
        {
            ArchiveFile reopened(path, Size);
        }
        const QByteArray after = fileBytes(path);
        const qint64 count = after.size() / Size;
        QVERIFY2(count >= before.size() / Size, "cards were lost");
        for (qint64 i = 0; i < count; ++i) {
            const QByteArray stored = after.mid(i * Size, Size);
            const int writtenIn = CrashCards::roundOf(stored, i + 1);
            QVERIFY2(writtenIn >= 1 && writtenIn <= round &&
                         stored == CrashCards::card(i + 1, writtenIn),
                     qPrintable(QStringLiteral("card %1 of %3 torn after round %2, name says %4, "
                                               "first difference at %5")
                                    .arg(i + 1)
                                    .arg(round)
                                    .arg(count)
                                    .arg(writtenIn)
                                    .arg(firstDifference(stored, i + 1, round))));
            // A card that existed before this round is its earlier self or a newer version.
            if (i < before.size() / Size)
                QVERIFY(stored == before.mid(i * Size, Size) || writtenIn == round);
        }
        // At most one partial card trails: the start of the card that was being appended.
        const QByteArray partial = after.mid(count * Size);
        QVERIFY(partial.isEmpty() || CrashCards::card(count + 1, round).startsWith(partial));
        before = after;
    }
    QVERIFY2(before.size() / Size > Rounds, "the worker wrote too little to test anything");
}

QTEST_GUILESS_MAIN(TestCrash)
#include "test_crash.moc"
