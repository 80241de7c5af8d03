// zafferina-tool, run as a separate process on a temporary program folder.
#include "core/access/PasswordStore.h"
#include "core/archive/ArchiveFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "support/AwkwardCards.h"
#include "support/Files.h"
#include "support/LockHolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using Texts = QMap<QString, QString>; // field name -> text
using Damage = std::function<void(const QString &folder)>;
// Registering the type lets a std::function travel through a QTest data column, as check_data's
// damage does.
Q_DECLARE_METATYPE(Damage)

namespace {

// Stdout is kept as raw bytes so that dump's exact layout and its hash can be compared. Stderr is
// decoded as UTF-8 because it is only searched for words.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Writes the input to standard input and then closes the channel, so that a tool reading "-" sees
// the end of its data. It then waits with no time limit. A failed start or a crash stops the whole
// test run through qFatal rather than failing a single case.
ToolRun runTool(const QStringList &arguments, const QByteArray &input = {},
                const std::function<void()> &childSetup = {})
{
    QProcess process;
#ifdef Q_OS_UNIX
    // On Unix, Qt runs the modifier in the child after fork and before exec. This lets a case set
    // limits or drop privileges for the tool alone, leaving the test process untouched.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
#else
    Q_UNUSED(childSetup);
#endif
    process.start(QStringLiteral(ZAFFERINA_TOOL), arguments);
    if (!process.waitForStarted())
        qFatal("zafferina-tool did not start");
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        qFatal("zafferina-tool crashed");
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

ToolRun runIn(const QString &folder, const QStringList &arguments, const QByteArray &input = {})
{
    // Every call through here names the temporary folder first. Any further --folder in the
    // arguments comes after this one.
    return runTool(QStringList{QStringLiteral("--folder"), folder} + arguments, input);
}

const RecordFormat &formatOf(const QString &archive)
{
    // Any word other than "recipes" gives the menu layout. The tests pass only these two words.
    return archive == u"recipes" ? TSchedaRicetta::recordFormat() : TSchedaMenu::recordFormat();
}

QString archivePath(const QString &folder, const QString &archive)
{
    return QDir(folder).filePath(formatOf(archive).archiveName.toString());
}

// A card as the card window saves it: a fresh record, every text field set in table order
// from the controls, then the flag.
Record savedCard(const QString &archive, const Texts &texts, bool flagged = false)
{
    // Starts from a default-constructed card, as a fresh record. Names missing from texts are
    // written as empty text, because QMap::value returns an empty QString.
    Record card = archive == u"recipes" ? Record(TSchedaRicetta()) : Record(TSchedaMenu());
    const RecordFormat &format = card.format();
    for (int i = 0; i < int(format.fields.size()); ++i) {
        if (i != format.flagField)
            card.setText(i, texts.value(format.fields[i].name.toString()));
    }
    card.setFlag(flagged);
    return card;
}

// What dump gives for a card: every field, empty unless `texts` says otherwise.
QJsonObject dumpedCard(const QString &archive, qint64 number, const Texts &texts,
                       const QJsonValue &flag)
{
    const RecordFormat &format = formatOf(archive);
    // "numero" comes first, then every field in table order. The flag field takes the given value
    // (true, false or null), and every other field takes its text or "".
    QJsonObject card{{QStringLiteral("numero"), number}};
    for (int i = 0; i < int(format.fields.size()); ++i) {
        const QString name = format.fields[i].name.toString();
        card.insert(name, i == format.flagField ? flag : QJsonValue(texts.value(name)));
    }
    return card;
}

void writeArchive(const QString &folder, const QString &archive, const QByteArrayList &cards,
                  const QByteArray &tail = {})
{
    // ArchiveFile is closed at the end of the inner scope before the tail is appended with a plain
    // QFile. So the tail lands after the last whole record and can form a partial record.
    const QString path = archivePath(folder, archive);
    {
        ArchiveFile file(path, formatOf(archive).size);
        for (const QByteArray &card : cards)
            file.append(card);
    }
    if (!tail.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(tail);
    }
}

// Overwrites bytes of a field of card `number` (from 1) in place.
void patchField(const QString &folder, const QString &archive, qint64 number, QStringView field,
                const QByteArray &bytes)
{
    const RecordFormat &format = formatOf(archive);
    QFile file(archivePath(folder, archive));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The byte position is (number - 1) * record size + the field's offset within the record. For
    // card 2, that is one whole record plus the field's offset.
    QVERIFY(file.seek((number - 1) * format.size + format.fields[format.fieldIndex(field)].offset));
    // The write must take every byte, or the damage would be smaller than the case claims.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file of a folder with its content, to prove that a command changed nothing.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files and subdirectories are listed too, keyed by full path. So a file or folder
    // created, removed or changed by a command shows up as a difference.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, fileBytes(path));
    }
    return files;
}

// A memo filling the whole field: 5000 bytes once stored, with line breaks, tabs and
// characters that Windows-1252 stores in one byte each.
QString fullMemo()
{
    QString memo;
    // The two-line fragment is repeated until there are at least 5000 characters and is then cut
    // at exactly 5000, wherever the cut falls.
    while (memo.size() < 5000)
        memo += QStringLiteral("Farina di grano tenero – 500 g\r\nZucchero\t100 g, più €\r\n");
    memo.truncate(5000);
    memo.back() = u'.';
    return memo;
}

// Gives two cards per archive. The first is flagged and carries quotes, a backslash, € signs,
// accented letters and text in late fields. The second is unflagged and has a single field, which
// for menus is a 250-character Note.
QByteArrayList richCards(const QString &archive)
{
    if (archive == u"recipes") {
        return {
            savedCard(archive,
                      {{QStringLiteral("Nome"), QStringLiteral("Caffè")},
                       {QStringLiteral("Prezzo"), QStringLiteral("€ 1,20")},
                       {QStringLiteral("Ingredienti"), fullMemo()},
                       {QStringLiteral("Vino"), QStringLiteral("\"Barolo\" \\ riserva")},
                       {QStringLiteral("Desc03"), QStringLiteral("ultimo campo")}},
                      true)
                .bytes(),
            savedCard(archive, {{QStringLiteral("Nome"), QStringLiteral("Tiramisù")}}).bytes(),
        };
    }
    return {
        savedCard(archive,
                  {{QStringLiteral("Titolo"), QStringLiteral("Menù di Natale")},
                   {QStringLiteral("Coperto"), QStringLiteral("€ 3,00")},
                   {QStringLiteral("Nome01"), QStringLiteral("Caffè")},
                   {QStringLiteral("Descrizione10"), QStringLiteral("Con panna \"montata\"")},
                   {QStringLiteral("Prezzo10"), QStringLiteral("12,50 €")}},
                  true)
            .bytes(),
        savedCard(archive, {{QStringLiteral("Note"), QString(250, u'n')}}).bytes(),
    };
}

// A folder where everything is as the program leaves it: three recipes with their photos,
// two menus, and a password store.
void makeSoundFolder(const QString &folder)
{
    QByteArrayList recipes;
    for (int i = 1; i <= 3; ++i) {
        // Recipe i is named "Ricetta i" and only the first is flagged. Each gets a photo i.jpg
        // holding placeholder bytes, which check_data's removals expect to find.
        recipes << savedCard(QStringLiteral("recipes"),
                             {{QStringLiteral("Nome"), QStringLiteral("Ricetta %1").arg(i)}},
                             i == 1)
                       .bytes();
        writeFile(QDir(folder).filePath(QStringLiteral("%1.jpg").arg(i)), "JPEG");
    }
    writeArchive(folder, QStringLiteral("recipes"), recipes);
    writeArchive(folder, QStringLiteral("menus"), richCards(QStringLiteral("menus")));
    // A password store is written as well, so that a check of the untouched folder reports no
    // problem.
    PasswordStore(folder).write(u"zafferina");
}

} // namespace

class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void dump_data();
    void dump();
    void dumpOfMissingArchive_data();
    void dumpOfMissingArchive();
    void dumpBytesUnchanged_data();
    void dumpBytesUnchanged();
    void importBuildsCardsAsSaves_data();
    void importBuildsCardsAsSaves();
    void dumpImportRoundTrip_data();
    void dumpImportRoundTrip();
    void importRefused_data();
    void importRefused();
#ifdef Q_OS_LINUX
    void importStopsAtFailedAppend();
    void importGivesUpOnALockedArchive_data();
    void importGivesUpOnALockedArchive();
#endif
    void check_data();
    void check();
    void checkAsJson();
#ifdef Q_OS_UNIX
    void checkReportsReadOnlyFolder();
#endif
    void usageErrors_data();
    void usageErrors();
};

void TestTool::dump_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QByteArrayList>("cards");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QJsonArray>("expected");

    const QString recipes = QStringLiteral("recipes");
    // The bytes of a card with only Portata set have their first 121 bytes overwritten with 'A'.
    // The expected dump keeps Portata intact, so reading Nome must stop at the end of its field.
    QByteArray withoutNul =
        savedCard(recipes, {{QStringLiteral("Portata"), QStringLiteral("Primi")}}).bytes();
    withoutNul.replace(0, 121,
                       QByteArray(121, 'A')); // Nome fills its field, no room left for a NUL
    // The flag field holds "Fo", which is neither answer, so dump must report the flag as null
    // instead of guessing.
    Record undecided = savedCard(recipes, {{QStringLiteral("Nome"), QStringLiteral("Forse")}});
    undecided.setText(TSchedaRicetta::Segnalata, u"Fo");
    // Control characters from C0, DEL and C1 go into Note. Dump must give back the same
    // characters, escaped (see the scan at the end of dump).
    const QString controls = QStringLiteral("a\u0001b\u001Fc\u007Fd\u0081e");
    Record withControls = savedCard(recipes, {{QStringLiteral("Note"), controls}});
    // The 100 trailing bytes are fewer than one record. So only five cards, numbered 1 to 5, are
    // expected.
    QTest::newRow("recipes")
        << recipes
        << (richCards(recipes) << withoutNul << undecided.bytes() << withControls.bytes())
        << QByteArray(100, 'Z') // a trailing partial record is no card
        << QJsonArray{
               dumpedCard(recipes, 1,
                          {{QStringLiteral("Nome"), QStringLiteral("Caffè")},
                           {QStringLiteral("Prezzo"), QStringLiteral("€ 1,20")},
                           {QStringLiteral("Ingredienti"), fullMemo()},
                           {QStringLiteral("Vino"), QStringLiteral("\"Barolo\" \\ riserva")},
                           {QStringLiteral("Desc03"), QStringLiteral("ultimo campo")}},
                          true),
               dumpedCard(recipes, 2, {{QStringLiteral("Nome"), QStringLiteral("Tiramisù")}},
                          false),
               dumpedCard(recipes, 3,
                          {{QStringLiteral("Nome"), QString(121, u'A')},
                           {QStringLiteral("Portata"), QStringLiteral("Primi")}},
                          false),
               dumpedCard(recipes, 4, {{QStringLiteral("Nome"), QStringLiteral("Forse")}},
                          QJsonValue::Null),
               dumpedCard(recipes, 5, {{QStringLiteral("Note"), controls}}, false),
           };

    const QString menus = QStringLiteral("menus");
    QByteArray overCapacity =
        savedCard(menus, {{QStringLiteral("Stagione"), QStringLiteral("Inverno")}}, true).bytes();
    // The first byte, Titolo's length byte, claims 200 bytes for a 120-byte field. The expected
    // Titolo is the 120 'T's, so dump clamps to the capacity, and Stagione and the flag stay
    // readable.
    overCapacity[0] = char(200); // Titolo holds at most 120 bytes
    overCapacity.replace(1, 120, QByteArray(120, 'T'));
    Record unflagged = savedCard(menus, {{QStringLiteral("Titolo"), QStringLiteral("Boh")}});
    // The menu flag text "?" is neither answer, so the flag dumps as null, like the recipe's "Fo".
    unflagged.setText(TSchedaMenu::Segnalato, u"?");
    QTest::newRow("menus")
        << menus << (richCards(menus) << overCapacity << unflagged.bytes()) << QByteArray()
        << QJsonArray{
               dumpedCard(
                   menus, 1,
                   {{QStringLiteral("Titolo"), QStringLiteral("Menù di Natale")},
                    {QStringLiteral("Coperto"), QStringLiteral("€ 3,00")},
                    {QStringLiteral("Nome01"), QStringLiteral("Caffè")},
                    {QStringLiteral("Descrizione10"), QStringLiteral("Con panna \"montata\"")},
                    {QStringLiteral("Prezzo10"), QStringLiteral("12,50 €")}},
                   true),
               dumpedCard(menus, 2, {{QStringLiteral("Note"), QString(250, u'n')}}, false),
               dumpedCard(menus, 3,
                          {{QStringLiteral("Titolo"), QString(120, u'T')},
                           {QStringLiteral("Stagione"), QStringLiteral("Inverno")}},
                          true),
               dumpedCard(menus, 4, {{QStringLiteral("Titolo"), QStringLiteral("Boh")}},
                          QJsonValue::Null),
           };
}

void TestTool::dump()
{
    QFETCH(QString, archive);
    QFETCH(QByteArrayList, cards);
    QFETCH(QByteArray, tail);
    QFETCH(QJsonArray, expected);
    QTemporaryDir dir;
    writeArchive(dir.path(), archive, cards, tail);

    const ToolRun run = runIn(dir.path(), {QStringLiteral("dump"), archive});
    // Damaged cards still dump cleanly: nothing is written to standard error and the exit code is
    // 0.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonArray dumped = QJsonDocument::fromJson(run.out, &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(dumped.size(), expected.size());
    // Cards are compared one by one as compact JSON. QJsonObject keeps its keys sorted, so field
    // order is lost here and is checked on the raw text below.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(QJsonDocument(dumped[i].toObject()).toJson(QJsonDocument::Compact),
                 QJsonDocument(expected[i].toObject()).toJson(QJsonDocument::Compact));
    }

    // The keys keep record order, one object per card, two spaces per level.
    const RecordFormat &format = formatOf(archive);
    // The expected key list is "numero" followed by every field in table order, repeated once for
    // each card.
    QStringList cardKeys{QStringLiteral("numero")};
    for (const FieldSpec &field : format.fields)
        cardKeys << field.name.toString();
    QStringList expectedKeys;
    for (qsizetype i = 0; i < expected.size(); ++i)
        expectedKeys << cardKeys;
    QStringList keys;
    // Exactly four leading spaces select the members of each card object, because the array sits
    // at column 0 and the objects at two spaces. MultilineOption lets ^ match at every line start.
    const QRegularExpression member(QStringLiteral("^    \"([^\"]+)\": "),
                                    QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : member.globalMatch(QString::fromUtf8(run.out)))
        keys << match.captured(1);
    QCOMPARE(keys, expectedKeys);
    QVERIFY(run.out.startsWith("[\n  {\n    \"numero\": 1,\n"));
    QVERIFY(run.out.endsWith("\n  }\n]\n"));

    // Texts travel as UTF-8, control characters escaped: the only raw ones left are the
    // layout's line breaks.
    QVERIFY(run.out.contains("Caff\xC3\xA8"));
    const QString text = QString::fromUtf8(run.out);
    // Scans the decoded output for any control character other than the layout's '\n'. For
    // example, fullMemo's tabs and carriage returns must appear as JSON escapes, not as raw
    // characters.
    QVERIFY(std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\n';
    }));
}

void TestTool::dumpOfMissingArchive_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("recipes") << QStringLiteral("recipes");
    QTest::newRow("menus") << QStringLiteral("menus");
}

void TestTool::dumpOfMissingArchive()
{
    QFETCH(QString, archive);
    QTemporaryDir dir;
    // The folder option may stand anywhere on the line.
    const ToolRun run =
        runTool({QStringLiteral("dump"), QStringLiteral("--folder"), dir.path(), archive});
    // A missing archive is not an error: dump gives an empty array. The folder must also stay
    // empty, so dumping never creates the archive file.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("[]\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestTool::importBuildsCardsAsSaves_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArrayList>("expected");

    const QString recipes = QStringLiteral("recipes");
    // These inputs show that "numero" is ignored whether it is a number or text and that an empty
    // object makes a blank unflagged card. They also show that spaces and CRLF inside a text are
    // kept as given, and that a null flag saves the same as false.
    QTest::newRow("recipes")
        << recipes << QByteArray(R"([
            {"numero": 7, "Nome": "Caffè", "Prezzo": "€ 1,20",
             "Ingredienti": "Caffè\r\nZucchero", "Segnalata": true},
            {},
            {"Nome": " Spazi ", "Desc03": "fine", "Segnalata": null},
            {"Nome": "No", "Segnalata": false}
        ])")
        << QByteArrayList{
               savedCard(recipes,
                         {{QStringLiteral("Nome"), QStringLiteral("Caffè")},
                          {QStringLiteral("Prezzo"), QStringLiteral("€ 1,20")},
                          {QStringLiteral("Ingredienti"), QStringLiteral("Caffè\r\nZucchero")}},
                         true)
                   .bytes(),
               savedCard(recipes, {}).bytes(),
               savedCard(recipes, {{QStringLiteral("Nome"), QStringLiteral(" Spazi ")},
                                   {QStringLiteral("Desc03"), QStringLiteral("fine")}})
                   .bytes(),
               savedCard(recipes, {{QStringLiteral("Nome"), QStringLiteral("No")}}).bytes(),
           };

    const QString menus = QStringLiteral("menus");
    QTest::newRow("menus")
        << menus << QByteArray(R"([
            {"Titolo": " Menù del giorno ", "Prezzo03": "€ 9", "Note": "x", "Segnalato": true},
            {"numero": "ignorato"},
            {"Allergeni": "glutine", "Segnalato": null},
            {"Titolo": "Sì", "Segnalato": false}
        ])")
        << QByteArrayList{
               savedCard(menus,
                         {{QStringLiteral("Titolo"), QStringLiteral(" Menù del giorno ")},
                          {QStringLiteral("Prezzo03"), QStringLiteral("€ 9")},
                          {QStringLiteral("Note"), QStringLiteral("x")}},
                         true)
                   .bytes(),
               savedCard(menus, {}).bytes(),
               savedCard(menus, {{QStringLiteral("Allergeni"), QStringLiteral("glutine")}}).bytes(),
               savedCard(menus, {{QStringLiteral("Titolo"), QStringLiteral("Sì")}}).bytes(),
           };
}

void TestTool::importBuildsCardsAsSaves()
{
    QFETCH(QString, archive);
    QFETCH(QByteArray, json);
    QFETCH(QByteArrayList, expected);
    QTemporaryDir dir;
    // The archive already holds one card, so import must append after it. The card numbers it
    // prints therefore start at 2.
    const QByteArray existing =
        savedCard(archive,
                  {{formatOf(archive).fields[0].name.toString(), QStringLiteral("Già qui")}})
            .bytes();
    writeArchive(dir.path(), archive, {existing});
    const QString input = dir.filePath(QStringLiteral("schede.json"));
    writeFile(input, json);

    const ToolRun run = runIn(dir.path(), {QStringLiteral("import"), archive, input});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Import prints the number of each card it appends, one per line.
    QCOMPARE(run.out, QByteArray("2\n3\n4\n5\n"));
    // The file must equal the old card followed by exactly the cards that savedCard would make,
    // byte for byte.
    QCOMPARE(fileBytes(archivePath(dir.path(), archive)), existing + expected.join());
}

void TestTool::dumpImportRoundTrip_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("recipes") << QStringLiteral("recipes");
    QTest::newRow("menus") << QStringLiteral("menus");
}

void TestTool::dumpImportRoundTrip()
{
    QFETCH(QString, archive);
    QTemporaryDir from;
    QTemporaryDir to;
    writeArchive(from.path(), archive, richCards(archive));

    const ToolRun dumped = runIn(from.path(), {QStringLiteral("dump"), archive});
    QCOMPARE(dumped.exitCode, 0);
    // "-" reads the cards from standard input, as in a pipe from dump.
    const ToolRun imported =
        runIn(to.path(), {QStringLiteral("import"), archive, QStringLiteral("-")}, dumped.out);
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.exitCode, 0);
    // The target folder starts empty, so the two imported cards get numbers 1 and 2.
    QCOMPARE(imported.out, QByteArray("1\n2\n"));
    // dump followed by import must rebuild the archive byte for byte, including the 5000-character
    // memo and the flags.
    QCOMPARE(fileBytes(archivePath(to.path(), archive)),
             fileBytes(archivePath(from.path(), archive)));
}

void TestTool::importRefused_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("mentions");

    const QString recipes = QStringLiteral("recipes");
    // The trailing comma sits on the second line of the input, so the message must name "riga 2".
    QTest::newRow("invalid JSON") << recipes << QByteArray("[\n  {\"Nome\": \"Caffè\",}\n]")
                                  << QStringList{QStringLiteral("JSON"), QStringLiteral("riga 2")};
    QTest::newRow("empty file") << recipes << QByteArray() << QStringList{QStringLiteral("JSON")};
    QTest::newRow("not an array") << recipes << QByteArray(R"({"Nome": "Caffè"})")
                                  << QStringList{QStringLiteral("array")};
    QTest::newRow("element not an object")
        << recipes << QByteArray(R"([{"Nome": "Caffè"}, "Tiramisù"])")
        << QStringList{QStringLiteral("Elemento 2"), QStringLiteral("oggetto")};
    QTest::newRow("unknown key")
        << recipes << QByteArray(R"([{"Nome": "Caffè"}, {"Nome": "Tè", "Colore": "verde"}])")
        << QStringList{QStringLiteral("Elemento 2"), QStringLiteral("\"Colore\"")};
    QTest::newRow("number instead of text")
        << recipes << QByteArray(R"([{"Nome": "Caffè", "Prezzo": 1.2}])")
        << QStringList{QStringLiteral("Elemento 1"), QStringLiteral("\"Prezzo\"")};
    // Null is accepted for a flag but refused for a text field. Elements are counted from 1, so
    // the third object is "Elemento 3".
    QTest::newRow("null instead of text")
        << recipes << QByteArray(R"([{}, {}, {"Nome": null}])")
        << QStringList{QStringLiteral("Elemento 3"), QStringLiteral("\"Nome\"")};
    QTest::newRow("text as flag") << recipes
                                  << QByteArray(R"([{"Nome": "Caffè", "Segnalata": "Sì"}])")
                                  << QStringList{QStringLiteral("Elemento 1"),
                                                 QStringLiteral("\"Segnalata\"")};
    QTest::newRow("recipe key in a menu")
        << QStringLiteral("menus") << QByteArray(R"([{"Titolo": "Pranzo"}, {"Nome": "Pasta"}])")
        << QStringList{QStringLiteral("Elemento 2"), QStringLiteral("\"Nome\"")};
}

void TestTool::importRefused()
{
    QFETCH(QString, archive);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, mentions);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("schede.json"));
    writeFile(input, json);

    const ToolRun run = runIn(dir.path(), {QStringLiteral("import"), archive, input});
    // Every refusal exits with 1 and prints no card numbers.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    for (const QString &mention : mentions)
        QVERIFY2(run.err.contains(mention), qPrintable(run.err));
    // Even when only the second element is bad, no archive file is created. So the whole input is
    // checked before any card is written.
    QVERIFY(!QFile::exists(archivePath(dir.path(), archive)));
}

#ifdef Q_OS_LINUX
void TestTool::importStopsAtFailedAppend()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("schede.json"));
    writeFile(input, R"([{"Nome": "Uno"}, {"Nome": "Due"}, {"Nome": "Tre"}])");

    // The file system takes two cards and refuses the third.
    const auto twoCardsOnly = [] {
        // With SIGXFSZ ignored, going past the size limit makes the write fail instead of killing
        // the tool.
        std::signal(SIGXFSZ, SIG_IGN);
        // The file size limit is two recipe records, so the third append is refused.
        const rlim_t limit = 2 * TSchedaRicetta::Size;
        const rlimit sizeLimit{limit, limit};
        setrlimit(RLIMIT_FSIZE, &sizeLimit);
    };
    const ToolRun run = runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("import"),
                                 QStringLiteral("recipes"), input},
                                {}, twoCardsOnly);
    // The tool exits with 1 and prints the numbers of the two cards it did write. The message
    // counts "2 di 3", and the file holds exactly the first two cards.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("1\n2\n"));
    QVERIFY2(run.err.contains(QStringLiteral("2 di 3")), qPrintable(run.err));
    QCOMPARE(
        fileBytes(archivePath(dir.path(), QStringLiteral("recipes"))),
        savedCard(QStringLiteral("recipes"), {{QStringLiteral("Nome"), QStringLiteral("Uno")}})
                .bytes() +
            savedCard(QStringLiteral("recipes"), {{QStringLiteral("Nome"), QStringLiteral("Due")}})
                .bytes());
}

void TestTool::importGivesUpOnALockedArchive_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("recipes") << QStringLiteral("recipes");
    QTest::newRow("menus") << QStringLiteral("menus");
}

void TestTool::importGivesUpOnALockedArchive()
{
    QFETCH(QString, archive);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("schede.json"));
    const QString key = archive == u"recipes" ? QStringLiteral("Nome") : QStringLiteral("Titolo");
    writeFile(input, QStringLiteral(R"([{"%1": "Uno"}])").arg(key).toUtf8());
    const QString path = archivePath(dir.path(), archive);
    // The archive file must exist, empty, before LockHolder can lock it.
    writeFile(path, QByteArray());
    LockHolder otherCopy(path); // another copy of the program in the middle of an append
    QVERIFY(otherCopy.held());
    // runTool waits with no time limit, so this run ends only if import gives up on the lock
    // rather than waiting for it.
    const ToolRun run = runIn(dir.path(), {QStringLiteral("import"), archive, input});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // The message names the locked file, counts "0 di 1" written cards, and the file stays empty.
    QVERIFY2(run.err.contains(QStringLiteral("Il file %1 è bloccato da un altro programma")
                                  .arg(QFileInfo(path).fileName())),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("0 di 1")), qPrintable(run.err));
    QCOMPARE(fileBytes(path), QByteArray());
}
#endif

void TestTool::check_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("mention");

    const QString recipes = QStringLiteral("recipes");
    const QString menus = QStringLiteral("menus");
    // Builds a Damage that deletes the named files. Each file must exist, so a renamed file cannot
    // make a case pass unnoticed.
    const auto remove = [](const QStringList &names) {
        return [names](const QString &folder) {
            for (const QString &name : names)
                QVERIFY(QFile::remove(QDir(folder).filePath(name)));
        };
    };
    // Builds a Damage that overwrites the password store with the given content.
    const auto store = [](const QByteArray &content) {
        return [content](const QString &folder) {
            writeFile(QDir(folder).filePath(PasswordStore::FileName.toString()), content);
        };
    };

    QTest::newRow("sound") << Damage([](const QString &) {}) << 0
                           << QStringLiteral("Esito: nessun problema trovato.");
    // With no archives and no photos, check still exits with 0, because absent archives are
    // reported but are not problems.
    QTest::newRow("fresh installation, no archives yet")
        << Damage(
               remove({QStringLiteral("Ricettario.pro"), QStringLiteral("Menu.pro"),
                       QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("3.jpg")}))
        << 0 << QStringLiteral("Menu (Menu.pro): assente");
    QTest::newRow("trailing partial record") << Damage([](const QString &folder) {
        QFile file(QDir(folder).filePath(QStringLiteral("Menu.pro")));
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(100, 'x'));
    }) << 1 << QStringLiteral("100 byte");
    QTest::newRow("recipe field without NUL") << Damage([recipes](const QString &folder) {
        // Card 2's Nome gets all 121 bytes, so its field has no closing NUL. The finding names the
        // field, the count and the card number.
        patchField(folder, recipes, 2, u"Nome", QByteArray(121, 'A'));
    }) << 1 << QStringLiteral("Campo Nome senza NUL finale: 1 scheda (2).");
    QTest::newRow("menu length byte above capacity") << Damage([menus](const QString &folder) {
        // The single byte goes to the start of card 2's Note field, the length byte, and claims
        // more than the field holds.
        patchField(folder, menus, 2, u"Note", QByteArray(1, char(251)));
    }) << 1 << QStringLiteral("Campo Note con byte di lunghezza oltre la capacità: 1 scheda (2).");
    QTest::newRow("recipe flag neither Sì nor No") << Damage([recipes](const QString &folder) {
        // Each flag is written in its archive's own text form, giving the text "X" both times:
        // NUL-terminated for the recipe, length byte first for the menu.
        patchField(folder, recipes, 3, u"Segnalata", QByteArray("X\0", 2));
    }) << 1 << QStringLiteral("Campo Segnalata né \"Sì\" né \"No\": 1 scheda (3).");
    QTest::newRow("menu flag neither Sì nor No") << Damage([menus](const QString &folder) {
        patchField(folder, menus, 1, u"Segnalato", QByteArray("\1X", 2));
    }) << 1 << QStringLiteral("Campo Segnalato né \"Sì\" né \"No\": 1 scheda (1).");
    // The card window shows the default picture: information, not a problem.
    QTest::newRow("recipes without photo")
        << Damage(remove({QStringLiteral("1.jpg"), QStringLiteral("2.jpg")})) << 0
        << QStringLiteral("Informazione: senza foto <numero>.jpg, si vede l'immagine predefinita: "
                          "2 schede (1-2).");
    // The password store cases, unlike missing photos, are problems and exit with 1.
    QTest::newRow("password store missing") << Damage(remove({PasswordStore::FileName.toString()}))
                                            << 1 << QStringLiteral("File assente.");
    QTest::newRow("password not hexadecimal")
        << Damage(store("[Accesso]\r\nValore=ZZ41\r\n")) << 1 << QStringLiteral("non decifrabile");
    QTest::newRow("password empty")
        << Damage(store("[Accesso]\r\nValore=\r\n")) << 1 << QStringLiteral("valore vuoto");
}

void TestTool::check()
{
    QFETCH(Damage, damage);
    QFETCH(int, exitCode);
    QFETCH(QString, mention);
    QTemporaryDir dir;
    makeSoundFolder(dir.path());
    damage(dir.path());
    // The snapshot is taken after the damage, so it holds exactly the folder that check is given.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const ToolRun run = runIn(dir.path(), {QStringLiteral("check")});
    const QString report = QString::fromUtf8(run.out);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(report.contains(mention), qPrintable(report));
    // check must change nothing in the folder, not even in damaged files.
    QVERIFY(snapshot(dir.path()) == before);
}

// The same findings as the text report, for scripts.
void TestTool::checkAsJson()
{
    QTemporaryDir dir;
    makeSoundFolder(dir.path());
    // Removing the password store leaves exactly one problem for both report forms to show.
    QVERIFY(QFile::remove(PasswordStore(dir.path()).path()));
    const ToolRun text = runIn(dir.path(), {QStringLiteral("check")});
    const ToolRun json = runIn(dir.path(), {QStringLiteral("check"), QStringLiteral("--json")});
    QCOMPARE(json.exitCode, text.exitCode);
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(json.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // "folder" is the absolute path with native separators, not the path as given on the command
    // line.
    QCOMPARE(report.value(QStringLiteral("folder")).toString(),
             QDir::toNativeSeparators(QDir(dir.path()).absolutePath()));
    QCOMPARE(report.value(QStringLiteral("problems")).toInt(), 1);
    const QJsonArray sections = report.value(QStringLiteral("sections")).toArray();
    // Each of the four section names also appears in the text report. The last section holds the
    // missing store's single finding.
    QCOMPARE(sections.size(), 4);
    for (const QJsonValue &section : sections) {
        const QString name = section[QStringLiteral("name")].toString();
        QVERIFY2(QString::fromUtf8(text.out).contains(name), qPrintable(name));
    }
    QCOMPARE(sections[3][QStringLiteral("problems")].toArray(),
             QJsonArray{QStringLiteral("File assente.")});
}

#ifdef Q_OS_UNIX
// An installed copy or a shared folder the user may not write to opens, but refuses every save:
// check says so, even though each file in it is sound.
void TestTool::checkReportsReadOnlyFolder()
{
    QTemporaryDir dir;
    makeSoundFolder(dir.path());
    // Takes write permission away from the owner only, leaving the files themselves as they are.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), readOnly));
    // As an ordinary user: root writes anywhere.
    const ToolRun run =
        runTool({QStringLiteral("--folder"), dir.path(), QStringLiteral("check")}, {}, [] {
            // When the tool would run as root, the child first changes its group and then its user
            // to a fixed non-root id; the group must change first, while root may still do so. If
            // either call fails, the child exits with 99, and the exit code check below then
            // fails.
            if (::geteuid() == 0 && (::setgid(65534) || ::setuid(65534)))
                ::_exit(99);
        });
    // Gives the owner write permission back so that QTemporaryDir can delete the folder.
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    const QString report = QString::fromUtf8(run.out);
    QCOMPARE(run.exitCode, 1);
    // The folder is reported as not writable, and that counts as the single problem, so the exit
    // code is 1.
    QVERIFY2(report.contains(QStringLiteral("Cartella dei dati:\n  - Non scrivibile")),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Esito: 1 problema trovato.")), qPrintable(report));
}
#endif

void TestTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("elenca")};
    QTest::newRow("dump without archive") << QStringList{QStringLiteral("dump")};
    // Only the English words "recipes" and "menus" name an archive.
    QTest::newRow("archive word not recipes or menus")
        << QStringList{QStringLiteral("dump"), QStringLiteral("ricette")};
    QTest::newRow("import without file")
        << QStringList{QStringLiteral("import"), QStringLiteral("menus")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("check"), QStringLiteral("-v")};
    QTest::newRow("folder without value")
        << QStringList{QStringLiteral("check"), QStringLiteral("--folder")};
    QTest::newRow("folder that does not exist")
        << QStringList{QStringLiteral("check"), QStringLiteral("--folder"),
                       QStringLiteral("cartella-che-non-esiste")};
    QTest::newRow("extra argument")
        << QStringList{QStringLiteral("check"), QStringLiteral("recipes")};
}

void TestTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const ToolRun run = runIn(dir.path(), arguments);
    // Usage errors exit with 2, apart from the 1 of refused or damaged data, and print nothing on
    // standard output.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(QStringLiteral("Uso: zafferina-tool")), qPrintable(run.err));
    // runIn always passes a valid folder first, so each row's own mistake alone causes the error.
    // The folder must stay empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestTool::dumpBytesUnchanged_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QByteArray>("sha1"); // of the dump as the tool first wrote it
    QTest::newRow("recipes") << QStringLiteral("recipes")
                             << QByteArray("a6480457384d6dfa1580e204b9bbaf4691b63c1c");
    QTest::newRow("menus") << QStringLiteral("menus")
                           << QByteArray("72d977651c283f68445aafa8763c6728fb737211");
}

void TestTool::dumpBytesUnchanged()
{
    // Awkward cards: control characters, undefined bytes, fields without an end mark.
    QFETCH(QString, archive);
    QTemporaryDir dir;
    const RecordFormat &format = formatOf(archive);
    // awkwardArchive's bytes are written straight to the archive file, without going through
    // ArchiveFile.
    writeFile(QDir(dir.path()).filePath(format.archiveName.toString()), awkwardArchive(format));
    const ToolRun run = runIn(dir.path(), {QStringLiteral("dump"), archive});
    QCOMPARE(run.exitCode, 0);
    // Hashes the whole output, so any change in any byte of the dump of these cards fails the
    // case.
    QTEST(QCryptographicHash::hash(run.out, QCryptographicHash::Sha1).toHex(), "sha1");
}

QTEST_GUILESS_MAIN(TestTool)
#include "test_tool.moc"
