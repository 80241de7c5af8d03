#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/search/ResultLines.h"
#include "core/search/SearchCriteria.h"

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
};

void TestSearch::recipeLine()
{
    R card;
    card.setText(R::Nome,
                 QStringLiteral("  Pasta alla Norma con melanzane fritte e ricotta salata "));
    card.setText(R::Portata, QStringLiteral("Primo"));
    card.setText(R::Nazionalita, QStringLiteral("Italiana"));
    card.setText(R::Calorie, QStringLiteral("620"));
    const QString line = ResultLines::recipeLine(card);
    QCOMPARE(line.left(40), QStringLiteral("Pasta alla Norma con melanzane fritte e "));
    QCOMPARE(line.mid(40, 11), QStringLiteral("  Portata: "));
    QCOMPARE(line.mid(51, 24), QStringLiteral("Primo") + QString(19, u' '));
    QCOMPARE(line.mid(75, 11), QStringLiteral("  Nazione: "));
    QCOMPARE(line.mid(110, 18), QStringLiteral("  kcal: 620       "));
    // An empty price ends the line with the euro sign and one blank; the columns hold at 139.
    QCOMPARE(line.mid(128), QStringLiteral(" Prezzo: \u20AC "));
    card.setText(R::Prezzo, QStringLiteral("8,50"));
    QCOMPARE(ResultLines::recipeLine(card).mid(139), QStringLiteral("8,50"));
    QVERIFY(ResultLines::sameCard(line, line.trimmed()));
}

void TestSearch::menuLine()
{
    TSchedaMenu card;
    card.setText(TSchedaMenu::Titolo, QStringLiteral("Menu degustazione"));
    card.setText(TSchedaMenu::Stagione, QStringLiteral("Autunno"));
    const QString line = ResultLines::menuLine(card);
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
    QTest::newRow("a to z count as capitals")
        << QStringList{QStringLiteral("pizza"), QStringLiteral("Pasta"), QStringLiteral("Orzo")}
        << QStringList{QStringLiteral("Orzo"), QStringLiteral("Pasta"), QStringLiteral("pizza")};
    // Underscore (5F) lies between the capitals and the small letters: "a" counts as "A".
    QTest::newRow("other characters by their code")
        << QStringList{QStringLiteral("a"), QStringLiteral("_"), QStringLiteral("Z")}
        << QStringList{QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("_")};
    QTest::newRow("shorter first")
        << QStringList{QStringLiteral("Pane nero"), QStringLiteral("pane")}
        << QStringList{QStringLiteral("pane"), QStringLiteral("Pane nero")};
    QTest::newRow("accents after the letters")
        << QStringList{QStringLiteral("Èclair"), QStringLiteral("Zuppa")}
        << QStringList{QStringLiteral("Zuppa"), QStringLiteral("Èclair")};
}

void TestSearch::order()
{
    QFETCH(QStringList, lines);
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
    QTest::newRow("both in any case") << QStringLiteral("pASTA") << QStringLiteral("FoRnO") << true;
    QTest::newRow("one missing") << QStringLiteral("pasta") << QStringLiteral("griglia") << false;
    QTest::newRow("leading blank kept") << QStringLiteral(" pasta") << QString() << false;
    QTest::newRow("blanks count as empty")
        << QStringLiteral("   ") << QStringLiteral("forno") << true;
    QTest::newRow("nothing filled finds all") << QString() << QString() << true;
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
    QCOMPARE(finder.next({}, 0, QStringLiteral("pane")), -1);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
