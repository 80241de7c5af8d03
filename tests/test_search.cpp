/*
 * Checks the search layer of the archive. It tests how ResultLines lays out and orders one-line
 * summaries of recipe and menu cards, and how SearchCriteria and FindInList match text. It also
 * tests how ArchiveSearch and ArchiveScan read an archive file. The scan tests hold the block
 * reader to decodedList, a reference that reads and decodes one card at a time. They then change
 * the file while a scan runs: cards appended midway must be read, and a file cut short must end
 * the scan at the last whole card before the cut. Every archive is written into its own temporary
 * folder.
 */
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "core/search/ArchiveSearch.h"
#include "core/search/ResultLines.h"
#include "core/search/SearchCriteria.h"
#include "support/AwkwardCards.h"
#include "support/Files.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using R = TSchedaRicetta;

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void recipeLine();
    void menuLine();
    void order_data();
    void order();
    void criteria_data();
    void criteria();
    void findInList_data();
    void findInList();
    void scanMatchesDecoding_data();
    void scanMatchesDecoding();
    void scanHandsBackTheSameCards();
    void scanReadsCardsAppendedMeanwhile_data();
    void scanReadsCardsAppendedMeanwhile();
    void scanEndsWhereAShortenedFileEnds_data();
    void scanEndsWhereAShortenedFileEnds();
    void stretchesEndWhereAShortenedFileEnds();
};

namespace {

using M = TSchedaMenu;

// The list as the windows built it card by card: each card read on its own and decoded whole,
// every criterion lower-cased and tested on the decoded field, each line inserted at its
// sorted place.
QStringList decodedList(const QString &path, const RecordFormat &format,
                        const std::function<bool(const Record &)> &keep)
{
    QStringList lines;
    ArchiveFile archive(path, format.size);
    while (!archive.atEnd()) {
        const Record card(format, archive.read());
        if (!keep(card))
            continue;
        // The format is told apart by address: only the recipe format object yields a recipe line,
        // and any other format is laid out as a menu line.
        const QString line =
            &format == &R::recordFormat()
                ? ResultLines::padCut(card.text(R::Nome), 40) + QStringLiteral("  Portata: ") +
                      ResultLines::padCut(card.text(R::Portata), 24) +
                      QStringLiteral("  Nazione: ") +
                      ResultLines::padCut(card.text(R::Nazionalita), 24) +
                      QStringLiteral("  kcal: ") + ResultLines::padCut(card.text(R::Calorie), 10) +
                      QStringLiteral(" Prezzo: \u20AC ") + card.text(R::Prezzo)
                : ResultLines::padCut(card.text(M::Titolo), 40) + QStringLiteral("  Stagione: ") +
                      ResultLines::padCut(card.text(M::Stagione), 30) +
                      QStringLiteral(" Avvertenze: ") + card.text(M::Avvertenze);
        // upper_bound places a new line after every line that compares equal to it, so equal lines
        // stay in file order, as a stable sort would leave them.
        lines.insert(std::upper_bound(lines.begin(), lines.end(), line,
                                      [](const QString &a, const QString &b) {
                                          return ResultLines::lessThan(a, b);
                                      }),
                     line);
    }
    return lines;
}

} // namespace

void TestSearch::recipeLine()
{
    R card;
    // Once its blanks are dropped, the 54-character name is cut to 40 columns, ending on the blank
    // after "e".
    card.setText(R::Nome,
                 QStringLiteral("  Pasta alla Norma con melanzane fritte e ricotta salata "));
    card.setText(R::Portata, QStringLiteral("Primo"));
    card.setText(R::Nazionalita, QStringLiteral("Italiana"));
    card.setText(R::Calorie, QStringLiteral("620"));
    const QString line = ResultLines::recipeLine(card);
    // The recipe columns are: name 0–39, "  Portata: " 40–50, course 51–74, "  Nazione: " 75–85,
    // nationality 86–109, "  kcal: " with calories 110–127, " Prezzo: € " 128–138, and the price
    // from 139.
    QCOMPARE(line.left(40), QStringLiteral("Pasta alla Norma con melanzane fritte e "));
    QCOMPARE(line.mid(40, 11), QStringLiteral("  Portata: "));
    QCOMPARE(line.mid(51, 24), QStringLiteral("Primo") + QString(19, u' '));
    QCOMPARE(line.mid(75, 11), QStringLiteral("  Nazione: "));
    QCOMPARE(line.mid(110, 18), QStringLiteral("  kcal: 620       "));
    // An empty price ends the line with the euro sign and one blank; the columns hold at 139.
    QCOMPARE(line.mid(128), QStringLiteral(" Prezzo: \u20AC "));
    card.setText(R::Prezzo, QStringLiteral("8,50"));
    QCOMPARE(ResultLines::recipeLine(card).mid(139), QStringLiteral("8,50"));
    // A line and its trimmed form still count as the same card, so trailing blanks do not tell
    // cards apart.
    QVERIFY(ResultLines::sameCard(line, line.trimmed()));
}

void TestSearch::menuLine()
{
    TSchedaMenu card;
    card.setText(TSchedaMenu::Titolo, QStringLiteral("Menu degustazione"));
    card.setText(TSchedaMenu::Stagione, QStringLiteral("Autunno"));
    const QString line = ResultLines::menuLine(card);
    // The menu columns are: title 40 wide, "  Stagione: " taking it to 52, season 30 wide up to
    // 82, then " Avvertenze: " of 13 characters ending at 95.
    QCOMPARE(line.size(), 95); // the warnings start at column 95
    QCOMPARE(line.mid(40, 12), QStringLiteral("  Stagione: "));
    QCOMPARE(line.mid(82), QStringLiteral(" Avvertenze: "));
    card.setText(TSchedaMenu::Avvertenze, QStringLiteral("Piccante"));
    QCOMPARE(ResultLines::menuLine(card).mid(95), QStringLiteral("Piccante"));
}

void TestSearch::order_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    // Lower-case a–z compare as their capitals, so "pizza" ranks as "PIZZA", after "Pasta" and
    // "Orzo".
    QTest::newRow("a to z count as capitals")
        << QStringList{QStringLiteral("pizza"), QStringLiteral("Pasta"), QStringLiteral("Orzo")}
        << QStringList{QStringLiteral("Orzo"), QStringLiteral("Pasta"), QStringLiteral("pizza")};
    // Underscore (5F) lies between the capitals and the small letters: "a" counts as "A".
    QTest::newRow("other characters by their code")
        << QStringList{QStringLiteral("a"), QStringLiteral("_"), QStringLiteral("Z")}
        << QStringList{QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("_")};
    // When one line is, letter case aside, the start of the other, the shorter line comes first.
    QTest::newRow("shorter first")
        << QStringList{QStringLiteral("Pane nero"), QStringLiteral("pane")}
        << QStringList{QStringLiteral("pane"), QStringLiteral("Pane nero")};
    // È has a code above every capital letter, so "Èclair" follows "Zuppa".
    QTest::newRow("accents after the letters")
        << QStringList{QStringLiteral("Èclair"), QStringLiteral("Zuppa")}
        << QStringList{QStringLiteral("Zuppa"), QStringLiteral("Èclair")};
    // Long lines alike but for the case of some letters, told apart far along.
    QTest::newRow("case apart, then a later difference")
        << QStringList{QStringLiteral("RISOTTO alla milanese  Portata: Primo"),
                       QStringLiteral("risotto alla Milanese  Portata: Piatto unico"),
                       QStringLiteral("Risotto alla milanese  Portata: primo")}
        << QStringList{QStringLiteral("risotto alla Milanese  Portata: Piatto unico"),
                       QStringLiteral("RISOTTO alla milanese  Portata: Primo"),
                       QStringLiteral("Risotto alla milanese  Portata: primo")};
    // Once folded, "PASTA E FAGIOLI" is the start of the longer line, so it leads.
    QTest::newRow("long alike, shorter first")
        << QStringList{QStringLiteral("Pasta e fagioli alla veneta"),
                       QStringLiteral("PASTA E FAGIOLI")}
        << QStringList{QStringLiteral("PASTA E FAGIOLI"),
                       QStringLiteral("Pasta e fagioli alla veneta")};
}

void TestSearch::order()
{
    QFETCH(QStringList, lines);
    // ResultLines::sort and a stable sort on lessThan must give the same order, so lessThan alone
    // describes the window's ordering.
    QStringList sorted = lines;
    ResultLines::sort(sorted);
    QTEST(sorted, "sorted");
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return ResultLines::lessThan(a, b);
    });
    QTEST(lines, "sorted");
}

void TestSearch::criteria_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("found");
    // Against the card below, "pASTA" occurs in the name and "FoRnO" in the notes once a–z are
    // folded.
    QTest::newRow("both in any case") << QStringLiteral("pASTA") << QStringLiteral("FoRnO") << true;
    QTest::newRow("one missing") << QStringLiteral("pasta") << QStringLiteral("griglia") << false;
    // " pasta" is not found because "Pasta" starts the name with no blank before it.
    QTest::newRow("leading blank kept") << QStringLiteral(" pasta") << QString() << false;
    // A name of blanks only imposes nothing, so only "forno" is tested.
    QTest::newRow("blanks count as empty")
        << QStringLiteral("   ") << QStringLiteral("forno") << true;
    QTest::newRow("nothing filled finds all") << QString() << QString() << true;
    // Only a–z are folded, so "è" does not find the capital È at the end of the name.
    QTest::newRow("accents keep their case") << QStringLiteral("è") << QString() << false;
}

void TestSearch::criteria()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    R card;
    card.setText(R::Nome, QStringLiteral("Pasta al forno con l'È"));
    card.setText(R::Note, QStringLiteral("  Cuocere in FORNO caldo"));
    SearchCriteria criteria;
    criteria.add(R::Nome, name);
    criteria.add(R::Note, notes);
    QTEST(criteria.matches(card), "found");
}

void TestSearch::findInList_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("keys");      // pressed in turn
    QTest::addColumn<QList<int>>("selections"); // after each press
    QTest::newRow("steps and wraps")
        << 0 << QStringList(4, QStringLiteral("FORNO")) << QList<int>{1, 3, 1, 3};
    QTest::newRow("new key starts at the first line, tested first")
        << 3 << QStringList{QStringLiteral("forno"), QStringLiteral("pane")} << QList<int>{1, 0};
    QTest::newRow("only the selected line holds it")
        << 2 << QStringList(2, QStringLiteral("zuppa")) << QList<int>{2, 2};
    QTest::newRow("not found keeps the selection")
        << 2 << QStringList{QStringLiteral("sushi")} << QList<int>{2};
    // With no selection and an empty key, the first line is taken.
    QTest::newRow("no selection takes the first") << -1 << QStringList{QString()} << QList<int>{0};
}

void TestSearch::findInList()
{
    QFETCH(int, selected);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, selections);
    const QStringList lines = {QStringLiteral("Pane casereccio"), QStringLiteral("Pasta al forno"),
                               QStringLiteral("Zuppa di farro"), QStringLiteral("Pizza nel forno")};
    FindInList finder;
    for (int press = 0; press < keys.size(); ++press) {
        selected = finder.next(lines, selected, keys[press]);
        QCOMPARE(selected, selections[press]);
    }
    // An empty list gives -1 whatever the key.
    QCOMPARE(finder.next({}, 0, QStringLiteral("pane")), -1);
}

void TestSearch::scanMatchesDecoding_data()
{
    QTest::addColumn<bool>("menus");
    QTest::addColumn<QStringList>("keys"); // for the first fields in record order
    // Each case is added once for recipes and once for menus, 20 rows in all. The key at position
    // i becomes the criterion on field i.
    const QList<QPair<const char *, QStringList>> cases = {
        {"no criterion", {}},
        {"one letter in either case", {QStringLiteral("N")}},
        {"two criteria", {QStringLiteral("a"), QStringLiteral("O")}},
        {"accented letters keep their case", {QStringLiteral("\u00E8")}},
        {"a leading blank is kept", {QStringLiteral(" a")}},
        {"blanks only count as empty", {QStringLiteral("  "), QStringLiteral("b")}},
        {"the euro sign and an undefined byte",
         {QStringLiteral("\u20AC"), QStringLiteral("\u0081")}},
        {"a character outside the code page", {QStringLiteral("\U0001F35D")}},
        {"ten criteria", QStringList(10, QStringLiteral("a"))},
        {"a line break", {QStringLiteral("\n")}},
    };
    for (const bool menus : {false, true}) {
        for (const auto &[name, keys] : cases)
            QTest::addRow("%s: %s", menus ? "menu" : "ricette", name) << menus << keys;
    }
}

void TestSearch::scanMatchesDecoding()
{
    // The block scan tests the raw bytes; the lines must be those of decoding every card.
    QFETCH(bool, menus);
    QFETCH(QStringList, keys);
    const RecordFormat &format = menus ? M::recordFormat() : R::recordFormat();
    QTemporaryDir folder;
    const QString path = folder.filePath(format.archiveName.toString());
    writeFile(path, awkwardArchive(format));
    SearchCriteria criteria;
    for (int field = 0; field < keys.size(); ++field)
        criteria.add(field, keys[field]);
    const auto decodedMatch = [&](const Record &card) {
        // Each filled criterion, lower-cased, in the decoded field lower-cased.
        for (int field = 0; field < keys.size(); ++field) {
            // TextRules::trim empties a blank-only key, which then imposes nothing, as in
            // SearchCriteria.
            if (!TextRules::trim(keys[field]).isEmpty() &&
                !TextRules::lowerAZ(card.rawText(field)).contains(TextRules::lowerAZ(keys[field])))
                return false;
        }
        return true;
    };
    const ArchiveSearch::LineOf lineOf = menus ? ArchiveSearch::LineOf(&ResultLines::menuLine)
                                               : ArchiveSearch::LineOf(&ResultLines::recipeLine);
    const QStringList expected = decodedList(path, format, decodedMatch);
    // Read whole, and in stretches side by side (those of 7 cards and the half card after).
    for (const qint64 stretchRecords : {ArchiveScan::Options().stretchRecords, qint64(7)}) {
        ArchiveScan::Options options;
        options.stretchRecords = stretchRecords;
        QStringList lines;
        // Lines come back in scan order, so they are sorted before being compared with the
        // reference list.
        ArchiveSearch::search(path, format, criteria, lineOf, lines, options);
        ResultLines::sort(lines);
        QCOMPARE(lines, expected);
        if (!keys.isEmpty())
            continue;
        // Without criteria every whole card is listed, and the test expects 90 of them.
        QCOMPARE(lines.size(), 90);
        // The summaries: a flag of "Sì", trimmed, and nothing else.
        QStringList flagged;
        // The reference keeps only the cards whose flag field reads exactly Flag::Yes.
        ArchiveSearch::flagged(path, format, lineOf, flagged, options);
        ResultLines::sort(flagged);
        QCOMPARE(flagged, decodedList(path, format, [](const Record &card) {
                     return card.text(card.format().flagField) == Flag::Yes;
                 }));
        // Keeps the flag comparison from passing on two empty lists.
        QVERIFY(!flagged.isEmpty());
    }
}

void TestSearch::scanHandsBackTheSameCards()
{
    // Two cards with one line: both are handed back, in file order, whole.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Ricettario.pro"));
    R first, second, other;
    first.setText(R::Nome, QStringLiteral("Zuppa"));
    first.setText(R::Note, QStringLiteral("prima"));
    second.setText(R::Nome, QStringLiteral(" Zuppa\t"));
    second.setText(R::Note, QStringLiteral("seconda"));
    other.setText(R::Nome, QStringLiteral("Zuppa di farro"));
    // The file holds other, first, other, second and four stray bytes, so first and second are
    // cards 2 and 4, and "half" is an incomplete record. The notes are not part of the line and
    // second's name differs only by blanks, so both cards give the target line, which still
    // matches with two blanks appended.
    writeFile(path, other.bytes() + first.bytes() + other.bytes() + second.bytes() + "half");
    QList<QPair<qint64, QString>> handed;
    ArchiveSearch::hits(path, R::recordFormat(), &ResultLines::recipeLine,
                        ResultLines::recipeLine(first) + QStringLiteral("  "),
                        [&](const Record &card, qint64 number) {
                            // Card numbers count from 1 in file order.
                            handed.append({number, card.text(R::Note)});
                        });
    const QList<QPair<qint64, QString>> expected = {{2, QStringLiteral("prima")},
                                                    {4, QStringLiteral("seconda")}};
    QCOMPARE(handed, expected);
}

void TestSearch::scanReadsCardsAppendedMeanwhile_data()
{
    QTest::addColumn<bool>("prefiltered");
    QTest::newRow("blocks") << false;
    QTest::newRow("one field first") << true;
}

void TestSearch::scanReadsCardsAppendedMeanwhile()
{
    // Another copy of the program saves a new card while the scan runs: the scan reads it, as a
    // scan card by card did.
    QFETCH(bool, prefiltered);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Ricettario.pro"));
    QByteArray cards;
    for (int i = 0; i < 30; ++i) {
        R card;
        card.setText(R::Nome, QStringLiteral("Scheda %1").arg(i + 1));
        cards += card.bytes();
    }
    writeFile(path, cards);
    ArchiveScan::Options options;
    if (prefiltered)
        options.prefilter = {R::Nome, [](const RecordView &) { return true; }, {R::Nome}};
    QStringList names;
    ArchiveScan::forEach(
        path, R::recordFormat(),
        [&](const RecordView &card, qint64 number) {
            names.append(card.text(R::Nome));
            // Appending while card 1 is handled puts a 31st card at the file's end, which the scan
            // must still reach.
            if (number == 1) {
                R late;
                late.setText(R::Nome, QStringLiteral("Salvata intanto"));
                ArchiveFile(path, R::Size).append(late.bytes());
            }
        },
        options);
    QCOMPARE(names.size(), 31);
    QCOMPARE(names.last(), QStringLiteral("Salvata intanto"));
}

void TestSearch::scanEndsWhereAShortenedFileEnds_data()
{
    QTest::addColumn<qsizetype>("blockBytes");
    // A block of ten cards takes the whole file in one read.
    QTest::newRow("ten cards a read") << qsizetype(10 * R::Size);
    // The cut falls in the name of card 6, the last of the first read, after its flag was read.
    QTest::newRow("six cards a read") << qsizetype(6 * R::Size);
    // A block of one card reads card by card, so the cut happens after card 1's flag.
    QTest::newRow("one card a read") << qsizetype(R::Size);
}

void TestSearch::scanEndsWhereAShortenedFileEnds()
{
    // Another copy of the program cuts the file short while the flags are read: the cards
    // before the cut are read whole and in order, the half card and those after are not.
    QFETCH(qsizetype, blockBytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Ricettario.pro"));
    QByteArray cards;
    for (int i = 0; i < 10; ++i) {
        R card;
        card.setText(R::Nome, QStringLiteral("Scheda %1").arg(i + 1));
        // Card 3 (i == 2) is left unflagged, so the prefilter drops it.
        card.setFlag(i != 2);
        cards += card.bytes();
    }
    writeFile(path, cards);
    ArchiveScan::Options options;
    options.blockBytes = blockBytes;
    std::optional<bool> cut;
    options.prefilter = {R::Segnalata,
                         [&](const RecordView &card) {
                             // The file is cut on the first prefilter call only. The optional
                             // records that the cut ran and whether the resize succeeded.
                             if (!cut)
                                 cut = QFile::resize(path, 5 * R::Size + 100);
                             return card.flag() == std::optional<bool>(true);
                         },
                         {R::Nome}};
    QStringList names;
    ArchiveScan::forEach(
        path, R::recordFormat(),
        [&](const RecordView &card, qint64 number) {
            names.append(QString::number(number) + u' ' + card.text(R::Nome));
        },
        options);
    // Card 3 lacks the flag and card 6 is cut, so only cards 1, 2, 4 and 5 are listed, each with
    // its own number.
    const QStringList expected = {QStringLiteral("1 Scheda 1"), QStringLiteral("2 Scheda 2"),
                                  QStringLiteral("4 Scheda 4"), QStringLiteral("5 Scheda 5")};
    QCOMPARE(cut, std::optional<bool>(true));
    QCOMPARE(names, expected);
}

void TestSearch::stretchesEndWhereAShortenedFileEnds()
{
    // Read in stretches of five cards side by side, the file is cut short in the first one:
    // the cards before the cut are listed, none of the later stretches, whenever they were read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Ricettario.pro"));
    QByteArray cards;
    for (int i = 0; i < 20; ++i) {
        R card;
        // Zero-padded numbers make "Scheda 01" an exact name that no other card shares.
        card.setText(R::Nome, QStringLiteral("Scheda %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        card.setFlag(true);
        cards += card.bytes();
    }
    writeFile(path, cards);
    ArchiveScan::Options options;
    // Stretches of 5 cards, each read one card per block, give four stretches for 20 cards.
    options.stretchRecords = 5;
    options.blockBytes = R::Size;
    // The prefilter has no predicate of its own and reads the fields the result line needs.
    options.prefilter = {R::Segnalata, nullptr, ResultLines::lineFields(R::recordFormat())};
    const auto cutAtTheFirst = [&path](const RecordView &card) {
        if (card.text(R::Nome) == QStringLiteral("Scheda 01"))
            QFile::resize(path, 2 * R::Size + 100);
        return true;
    };
    QStringList lines;
    ArchiveSearch::collect(path, R::recordFormat(), cutAtTheFirst, &ResultLines::recipeLine, lines,
                           options);
    // Only the two whole cards remain; none of the 15 cards in the later stretches is listed.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("Scheda 01")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Scheda 02")));
}

QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
