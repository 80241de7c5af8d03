// Recipes from saved web pages and JSON-LD files, and cards back out as JSON-LD: the tool's
// import-web and export-jsonld run as a user runs them, and the drop on the recipe card.
#include "core/archive/ArchiveFile.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/exchange/Duration.h"
#include "core/exchange/Html.h"
#include "gui/common/PhotoBox.h"
#include "gui/recipes/RecipeDrop.h"
#include "gui/recipes/TfrmRicette.h"
#include "support/AppFixture.h"
#include "support/Files.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Texts = QMap<QString, QString>; // field name -> text
using R = TSchedaRicetta;

namespace {

// ZAFFERINA_TEST_DATA is a build-time macro for the test data folder; fixture file names are
// appended to this path.
const QString WebData = QStringLiteral(ZAFFERINA_TEST_DATA "/web/");

// exitCode stays -1 only if it is never filled from a finished process; stdout is kept as raw
// bytes for exact comparison, stderr as decoded text.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The folder always goes first as --folder, before the command and its arguments. Closing stdin
// means a tool that reads input sees end of input at once. The wait has no timeout, and a crash or
// failure to start ends the whole test run through qFatal instead of failing one row.
ToolRun runIn(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZAFFERINA_TOOL),
                  QStringList{QStringLiteral("--folder"), folder} + arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        qFatal("zafferina-tool did not run to its end");
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QString archivePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Ricettario.pro"));
}

// Returns an empty list when there is no archive, which the refusal tests rely on. Otherwise it
// opens the existing file and reads fixed-size R::Size records in order to the end.
QList<R> cards(const QString &folder)
{
    QList<R> out;
    if (!QFile::exists(archivePath(folder)))
        return out;
    ArchiveFile archive(archivePath(folder), R::Size, ArchiveFile::Mode::ReadExisting);
    while (!archive.atEnd())
        out << R(archive.read());
    return out;
}

// These names are the keys that Texts maps use throughout this file.
QString fieldName(int field)
{
    return R::recordFormat().fields[field].name.toString();
}

// Every text of a card by field name, the flag left out.
Texts textsOf(const R &card)
{
    Texts texts;
    // The flag (Segnalata) is not text; tests check it apart through flag().
    for (int field = 0; field < R::FieldCount; ++field) {
        if (field != R::Segnalata)
            texts.insert(fieldName(field), card.text(field));
    }
    return texts;
}

// `expected` completed with an empty text for every field it does not name.
Texts withEmpty(const Texts &expected)
{
    Texts texts = expected;
    // Every field a row does not name must be empty, so a stray value in any other field fails the
    // comparison.
    for (int field = 0; field < R::FieldCount; ++field) {
        if (field != R::Segnalata && !texts.contains(fieldName(field)))
            texts.insert(fieldName(field), QString());
    }
    return texts;
}

template <typename... Lines> QString lines(const Lines &...parts)
{
    // Multi-line fields are joined with CRLF: lines("a", "b") gives "a\r\nb".
    return QStringList{QString(parts)...}.join(QStringLiteral("\r\n"));
}

} // namespace

class TestWeb : public QObject
{
    Q_OBJECT

private slots:
    void durations_data();
    void durations();
    void htmlText_data();
    void htmlText();
    void importsFixture_data();
    void importsFixture();
    void refusesFileWithoutRecipe();
    void refusedFileWritesNothing();
    void cutsLongFieldsWithWarning();
    void repeatedBlockIsOneCard();
    void exportsOneCard();
    void exportRoundTrips();
    void typedCardRoundTrips();
    void dropSavesAndShowsCard();
    void dropAnsweredNoStoresNothing();
    void dropOfFileWithoutRecipe();
    void dropOfOtherFilesIsLeftToTheFields();

private:
    // The recipe card window of a fresh program, shown empty.
    TfrmRicette *openCard(AppFixture &app);
    // Drags `file` over `target` and drops it there; whether the window took the drag.
    bool drop(QWidget *target, const QString &file);
};

// Each row gives an ISO 8601 duration, its Italian text, and the ISO text that Italian converts
// back to. For example PT90M is 5400 seconds, which reads "1 ora e 30 minuti" and comes back as
// PT1H30M. Days fold into hours, so P1DT2H5M returns as PT26H5M, and 0.5 hours becomes 30 minutes.
void TestWeb::durations_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("isoBack");
    QTest::newRow("ore e minuti") << "PT1H30M"
                                  << "1 ora e 30 minuti"
                                  << "PT1H30M";
    QTest::newRow("minuti oltre l'ora") << "PT90M"
                                        << "1 ora e 30 minuti"
                                        << "PT1H30M";
    QTest::newRow("solo minuti") << "PT45M"
                                 << "45 minuti"
                                 << "PT45M";
    QTest::newRow("ore") << "PT2H"
                         << "2 ore"
                         << "PT2H";
    QTest::newRow("giorno") << "P1DT2H5M"
                            << "1 giorno, 2 ore e 5 minuti"
                            << "PT26H5M";
    QTest::newRow("frazione") << "PT0.5H"
                              << "30 minuti"
                              << "PT30M";
    QTest::newRow("zeri") << "P0Y0M0DT0H45M0.000S"
                          << "45 minuti"
                          << "PT45M";
    QTest::newRow("nulla") << "PT0S"
                           << "0 minuti"
                           << "PT0M";
    QTest::newRow("secondi") << "PT40S"
                             << "40 secondi"
                             << "PT40S";
}

// Every row also repeats the fixed checks: words, a bare "PT" and Italian text with "circa" are
// rejected, while the abbreviations "1 h 30 min" parse to 5400 seconds.
void TestWeb::durations()
{
    QFETCH(QString, iso);
    QFETCH(QString, italian);
    QFETCH(QString, isoBack);
    const std::optional<qint64> seconds = Duration::fromIso(iso);
    QVERIFY(seconds);
    QCOMPARE(Duration::toItalian(*seconds), italian);
    const std::optional<qint64> back = Duration::fromItalian(italian);
    QVERIFY(back);
    QCOMPARE(Duration::toIso(*back), isoBack);
    QVERIFY(!Duration::fromIso(u"un'ora"));
    QVERIFY(!Duration::fromIso(u"PT"));
    QVERIFY(!Duration::fromItalian(u"circa un'ora"));
    QCOMPARE(Duration::fromItalian(u"1 h 30 min"), std::optional<qint64>(5400));
}

// Named, decimal and hex references are decoded, while an unknown entity and a bare & stay as they
// are. &#146; is read as a code page character. Block tags and br become line breaks, script
// content is dropped, the text of unclosed tags is kept, and runs of spaces and blank lines are
// cut down.
void TestWeb::htmlText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("riferimenti") << "Pasta &amp; fagioli &egrave; l&#039;ideale &#x2013; s&igrave;"
                                 << u"Pasta & fagioli è l'ideale – sì"_qs;
    QTest::newRow("sconosciuto") << "a &nonesiste; b & c"
                                 << "a &nonesiste; b & c";
    QTest::newRow("code page") << "l&#146;olio" << u"l’olio"_qs;
    QTest::newRow("righe") << "<p>Uno</p><p>Due<br/>Tre</p>"
                           << "Uno\nDue\nTre";
    QTest::newRow("elenco") << "<ul><li>a<li><b>b</b> c</ul>"
                            << "a\nb c";
    QTest::newRow("script") << "x<script>if (a<b) y();</script>z"
                            << "xz";
    QTest::newRow("non chiuso") << "<div><span>testo"
                                << "testo";
    QTest::newRow("testo semplice") << "Uno\n\n\n  Due   tre"
                                    << "Uno\n\nDue tre";
}

void TestWeb::htmlText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(Html::toPlainText(html), text);
}

// photo is QSize() when no photo must be stored; an empty warning means stderr must stay empty.
void TestWeb::importsFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QSize>("photo"); // empty for none
    QTest::addColumn<QString>("warning");

    QTest::newRow("JSON-LD e cartella _files")
        << u"carbonara.html"_qs
        << Texts{{u"Nome"_qs, u"Spaghetti alla carbonara"_qs},
                 {u"Portata"_qs, u"Primi piatti"_qs},
                 {u"Nazionalita"_qs, u"Italiana"_qs},
                 {u"Tempo"_qs, u"1 ora e 30 minuti"_qs},
                 {u"Calorie"_qs, u"550 kcal"_qs},
                 {u"Ingredienti"_qs,
                  lines(u"320 g di spaghetti"_qs, u"150 g di guanciale"_qs, u"4 tuorli"_qs,
                        u"50 g di pecorino romano"_qs, u"Pepe nero"_qs)},
                 {u"Preparazione"_qs, lines(u"Tagliate il guanciale a listarelle e rosolatelo."_qs,
                                            u"Sbattete i tuorli con il pecorino e il pepe."_qs,
                                            u"Scolate la pasta e mantecate fuori dal fuoco."_qs)},
                 {u"Descrizione"_qs, u"Il primo romano per eccellenza, cremoso e senza panna."_qs},
                 {u"Fonte"_qs, u"Maria Rossi - https://cucina.example/carbonara"_qs},
                 {u"Note"_qs, u"Dosi: 4 persone - Parole chiave: pasta, uova, guanciale"_qs}}
        << QSize(48, 32) << QString();
    // The image is only a web address, so no photo is stored and the address is named in a
    // warning.
    QTest::newRow("@graph, tipi in elenco, foto sul web")
        << u"graph.html"_qs
        << Texts{{u"Nome"_qs, u"Tiramisù"_qs},
                 {u"Portata"_qs, u"Dessert"_qs},
                 {u"Nazionalita"_qs, u"Italiana"_qs},
                 {u"Tempo"_qs, u"30 minuti"_qs},
                 {u"Ingredienti"_qs,
                  lines(u"500 g di mascarpone"_qs, u"4 uova"_qs, u"Savoiardi"_qs, u"Caffè"_qs)},
                 {u"Preparazione"_qs,
                  lines(u"Montate i tuorli con lo zucchero."_qs, u"Unite il mascarpone."_qs,
                        u"Alternate savoiardi bagnati e crema."_qs)},
                 {u"Fonte"_qs, u"Luca Bianchi, Dolci d'Italia"_qs},
                 {u"Note"_qs,
                  u"Dosi: 6 - Parole chiave: dolci, caffè - Indirizzo: https://dolci.example/tiramisu/"_qs}}
        << QSize()
        << u"la foto è un indirizzo web e non è stata scaricata: "
           u"https://dolci.example/wp-content/uploads/tiramisu.jpg"_qs;
    QTest::newRow("HowToSection")
        << u"sezioni.jsonld"_qs
        << Texts{{u"Nome"_qs, u"Lasagne alla bolognese"_qs},
                 {u"Portata"_qs, u"Primi piatti"_qs},
                 {u"Tempo"_qs, u"2 ore e 45 minuti"_qs},
                 {u"Ingredienti"_qs,
                  lines(u"Sfoglia all'uovo"_qs, u"Ragù"_qs, u"Besciamella"_qs, u"Parmigiano"_qs)},
                 {u"Preparazione"_qs,
                  lines(u"Per il ragù"_qs,
                        u"Soffriggete il battuto di sedano, carota e cipolla."_qs,
                        u"Aggiungete la carne e cuocete tre ore."_qs, u"Per la besciamella"_qs,
                        u"Sciogliete il burro e unite la farina."_qs,
                        u"Componete gli strati e infornate."_qs)},
                 {u"Note"_qs, u"Dosi: 8 porzioni"_qs}}
        << QSize() << QString();
    QTest::newRow("riferimenti e marcatori nei valori")
        << u"entita.html"_qs
        << Texts{{u"Nome"_qs, u"Pasta & fagioli – la ricetta dell'osteria"_qs},
                 {u"Nazionalita"_qs, u"Cucina veneta"_qs},
                 {u"Tempo"_qs, u"45 minuti"_qs},
                 {u"Calorie"_qs, u"420"_qs},
                 {u"Ingredienti"_qs, lines(u"200 g di fagioli borlotti ½ cotti"_qs,
                                           u"1 l di brodo"_qs, u"Rosmarino & alloro"_qs)},
                 {u"Preparazione"_qs,
                  lines(u"Lessate i fagioli."_qs, u"Passatene metà al setaccio."_qs,
                        u"Cuocete la pasta nel brodo."_qs, u"Servite tiepida."_qs)},
                 {u"Descrizione"_qs, u"Un piatto povero ma ricco di sapore."_qs},
                 {u"Fonte"_qs, u"Gianni \"Nane\" Zen"_qs}}
        << QSize() << QString();
    // The photo comes from an image embedded in the page as a data: URI.
    QTest::newRow("immagine data:")
        << u"datauri.html"_qs
        << Texts{{u"Nome"_qs, u"Risotto allo zafferano"_qs},
                 {u"Portata"_qs, u"Primi piatti"_qs},
                 {u"Tempo"_qs, u"25 minuti"_qs},
                 {u"Ingredienti"_qs,
                  lines(u"320 g di riso Carnaroli"_qs, u"1 bustina di zafferano"_qs)},
                 {u"Preparazione"_qs, lines(u"Tostate il riso."_qs,
                                            u"Portate a cottura con il brodo e lo zafferano."_qs)}}
        << QSize(24, 24) << QString();
    QTest::newRow("solo microdata")
        << u"microdata.html"_qs
        << Texts{{u"Nome"_qs, u"Pesto alla genovese"_qs},
                 {u"Portata"_qs, u"Salse"_qs},
                 {u"Tempo"_qs, u"15 minuti"_qs},
                 {u"Calorie"_qs, u"180 calorie"_qs},
                 {u"Ingredienti"_qs,
                  lines(u"50 g di basilico genovese"_qs, u"70 g di parmigiano & pecorino"_qs,
                        u"1 spicchio d’aglio"_qs)},
                 {u"Preparazione"_qs, lines(u"Pestate l'aglio con il sale."_qs,
                                            u"Aggiungete il basilico e poi i formaggi."_qs)},
                 {u"Descrizione"_qs, u"Il condimento ligure, pestato nel mortaio."_qs},
                 {u"Fonte"_qs, u"Anna Verdi"_qs}}
        << QSize(40, 30) << QString();
}

// Each row imports into a fresh temporary folder, so the card is number 1 and its photo is looked
// up as photo 1.
void TestWeb::importsFixture()
{
    QFETCH(QString, file);
    QFETCH(Texts, texts);
    QFETCH(QSize, photo);
    QFETCH(QString, warning);
    QTemporaryDir folder;
    const ToolRun run = runIn(folder.path(), {QStringLiteral("import-web"), WebData + file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Stdout must be exactly "1\n" for the single card stored.
    QCOMPARE(run.out, QByteArray("1\n"));
    const QList<R> stored = cards(folder.path());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(textsOf(stored[0]), withEmpty(texts));
    // Imported cards are stored with the flag set and false, not left unset.
    QCOMPARE(stored[0].flag(), std::optional<bool>(false));
    const QImage storedPhoto = PhotoFile::load(folder.path(), 1);
    QCOMPARE(storedPhoto.isNull() ? QSize() : storedPhoto.size(), photo);
    // A stored photo must be a JPEG file, which starts with the FF D8 marker.
    if (photo.isValid())
        QCOMPARE(fileBytes(PhotoFile::path(folder.path(), 1)).left(2), QByteArray("\xFF\xD8"));
    if (warning.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(warning), qPrintable(run.err));
}

// The first file has no recipe and the second has one. The run exits with 1, yet the second card
// is still stored, so one bad file does not stop the files after it.
void TestWeb::refusesFileWithoutRecipe()
{
    QTemporaryDir folder;
    const ToolRun run =
        runIn(folder.path(), {QStringLiteral("import-web"), WebData + u"nessuna.html"_qs,
                              WebData + u"sezioni.jsonld"_qs});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("non c'è nessuna ricetta")), qPrintable(run.err));
    QCOMPARE(run.out, QByteArray("1\n"));
    QCOMPARE(cards(folder.path()).size(), 1);
}

// The second recipe in the graph has no name, and that refuses the whole file: the valid first
// recipe is not stored, nothing is printed, and no archive is created.
void TestWeb::refusedFileWritesNothing()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("due.jsonld"));
    writeFile(page, R"({"@graph": [{"@type": "Recipe", "name": "Prima"},
                                   {"@type": "Recipe", "description": "senza nome"}]})");
    const ToolRun run = runIn(folder.path(), {QStringLiteral("import-web"), page});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("senza nome")), qPrintable(run.err));
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!QFile::exists(archivePath(folder.path())));
}

// A 130-character name is cut to 120 with a warning. Characters the archive cannot hold become
// '?', one per character, so the eight Greek letters give eight question marks, and the warning
// names the field.
void TestWeb::cutsLongFieldsWithWarning()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("lunga.json"));
    const QString name = QString(130, u'x');
    writeFile(page, QJsonDocument(QJsonObject{{u"@type"_qs, u"Recipe"_qs},
                                              {u"name"_qs, name},
                                              {u"recipeCuisine"_qs, u"Ελληνική"_qs}})
                        .toJson());
    const ToolRun run = runIn(folder.path(), {QStringLiteral("import-web"), page});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("il campo Nome è troppo lungo")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("nel campo Nazionalita")), qPrintable(run.err));
    const R card = cards(folder.path()).value(0);
    QCOMPARE(card.text(R::Nome), name.left(120));
    QCOMPARE(card.text(R::Nazionalita), QStringLiteral("????????"));
}

// The same JSON-LD block appears in head and body but gives one card. A zero totalTime is not used
// as the time; the stored 30 minutes is 10 of preparation plus 20 of cooking.
void TestWeb::repeatedBlockIsOneCard()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(u"doppia.html"_qs);
    const QByteArray block = R"(<script type="application/ld+json">{"@type": "Recipe",
        "name": "Frittata", "totalTime": "PT0S", "prepTime": "PT10M", "cookTime": "PT20M"}</script>)";
    writeFile(page, "<html><head>" + block + "</head><body>" + block + "</body></html>");
    const ToolRun run = runIn(folder.path(), {u"import-web"_qs, page});
    QCOMPARE(run.out, QByteArray("1\n"));
    QCOMPARE(cards(folder.path()).value(0).text(R::Tempo), u"30 minuti"_qs);
}

// Fields are split back into the vocabulary: the web address from Fonte becomes url, the Dosi part
// of Note becomes recipeYield, each ingredient line is one array entry (5 here), steps are
// HowToStep objects, and the photo is named 1.jpg.
void TestWeb::exportsOneCard()
{
    QTemporaryDir folder;
    QCOMPARE(runIn(folder.path(), {QStringLiteral("import-web"), WebData + u"carbonara.html"_qs})
                 .exitCode,
             0);
    const ToolRun run =
        runIn(folder.path(), {QStringLiteral("export-jsonld"), QStringLiteral("1")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject recipe = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(recipe.value(u"@context").toString(), QStringLiteral("https://schema.org"));
    QCOMPARE(recipe.value(u"@type").toString(), QStringLiteral("Recipe"));
    QCOMPARE(recipe.value(u"name").toString(), QStringLiteral("Spaghetti alla carbonara"));
    QCOMPARE(recipe.value(u"totalTime").toString(), QStringLiteral("PT1H30M"));
    QCOMPARE(recipe.value(u"recipeIngredient").toArray().size(), 5);
    QCOMPARE(recipe.value(u"recipeInstructions").toArray().at(0).toObject().value(u"@type"),
             QJsonValue(u"HowToStep"_qs));
    QCOMPARE(recipe.value(u"url").toString(), QStringLiteral("https://cucina.example/carbonara"));
    QCOMPARE(recipe.value(u"recipeYield").toString(), QStringLiteral("4 persone"));
    QCOMPARE(recipe.value(u"image").toString(), QStringLiteral("1.jpg"));
    // Everything the vocabulary carries needs nothing of the program's own.
    for (const QString &key : recipe.keys())
        QVERIFY2(!key.startsWith(u"urn:"), qPrintable(key));

    // A slip of the hand on the file name leaves the archive as it was.
    const QByteArray archive = fileBytes(archivePath(folder.path()));
    // Naming the archive itself as the output file fails with exit 1 and leaves the archive byte
    // for byte unchanged.
    const ToolRun overArchive =
        runIn(folder.path(), {u"export-jsonld"_qs, u"1"_qs, archivePath(folder.path())});
    QCOMPARE(overArchive.exitCode, 1);
    QCOMPARE(fileBytes(archivePath(folder.path())), archive);

    // Card 2 does not exist: exit 1 and nothing on stdout. Missing arguments give exit 2, and a
    // card number that is not a number gives exit 1.
    const ToolRun missing =
        runIn(folder.path(), {QStringLiteral("export-jsonld"), QStringLiteral("2")});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(missing.out.isEmpty());
    QCOMPARE(runIn(folder.path(), {u"export-jsonld"_qs}).exitCode, 2);
    QCOMPARE(runIn(folder.path(), {u"import-web"_qs}).exitCode, 2);
    QCOMPARE(runIn(folder.path(), {u"export-jsonld"_qs, u"zero"_qs}).exitCode, 1);
}

// Every fixture in, all out to another folder, and that file in again: the same cards.
void TestWeb::exportRoundTrips()
{
    QTemporaryDir first;
    QTemporaryDir elsewhere;
    QTemporaryDir second;
    // A single import run takes all six fixtures, so they become cards 1 to 6 in this order.
    QStringList files{QStringLiteral("import-web")};
    for (const char *file : {"carbonara.html", "graph.html", "sezioni.jsonld", "entita.html",
                             "datauri.html", "microdata.html"})
        files << WebData + QLatin1StringView(file);
    QCOMPARE(runIn(first.path(), files).exitCode, 0);
    const QString out = elsewhere.filePath(QStringLiteral("ricette.jsonld"));
    // With "all", the export is one document whose @graph holds every card.
    const ToolRun exported =
        runIn(first.path(), {QStringLiteral("export-jsonld"), QStringLiteral("all"), out});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));

    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(fileBytes(out), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.value(u"@context").toString(), QStringLiteral("https://schema.org"));
    const QJsonArray graph = document.value(u"@graph").toArray();
    QCOMPARE(graph.size(), 6);
    for (const QJsonValue &recipe : graph)
        QCOMPARE(recipe.toObject().value(u"@type").toString(), QStringLiteral("Recipe"));
    // The photos travel beside the file, under the names it gives them.
    for (const char *photo : {"1.jpg", "5.jpg", "6.jpg"})
        QVERIFY(QFile::exists(elsewhere.filePath(QLatin1StringView(photo))));

    const ToolRun again = runIn(second.path(), {QStringLiteral("import-web"), out});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    // Importing the exported file prints the numbers of all six new cards.
    QCOMPARE(again.out, QByteArray("1\n2\n3\n4\n5\n6\n"));
    const QList<R> before = cards(first.path());
    const QList<R> after = cards(second.path());
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(textsOf(after[i]), textsOf(before[i]));
        // Photos are compared by size only; texts must match exactly, field by field.
        QCOMPARE(PhotoFile::load(second.path(), i + 1).size(),
                 PhotoFile::load(first.path(), i + 1).size());
    }
}

// A card typed in the window carries texts the vocabulary has no place for; they come back too.
void TestWeb::typedCardRoundTrips()
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Several fields have no schema.org counterpart (Difficolta, Vino, Prezzo, Servizio, File01,
    // Desc01). The time is free text that the Italian duration parser rejects, and the multi-line
    // fields hold blank lines and a double space.
    const Texts typed{
        {u"Nome"_qs, u"Caffè \"corretto\" & co."_qs},
        {u"Difficolta"_qs, u"Facile"_qs},
        {u"Vino"_qs, u"Grappa"_qs},
        {u"Tempo"_qs, u"circa 5 minuti, dipende"_qs},
        {u"Ingredienti"_qs, lines(u"Caffè"_qs, u""_qs, u"Grappa  q.b."_qs)},
        {u"Preparazione"_qs, lines(u"Preparate il caffè."_qs, u""_qs, u"Correggete."_qs)},
        {u"Prezzo"_qs, u"2,50"_qs},
        {u"Fonte"_qs, u"La cucina - n. 5 - 1998"_qs},
        {u"Servizio"_qs, u"In tazzina"_qs},
        {u"Note"_qs, u"Dosi: 1 - ottimo dopo cena"_qs},
        {u"File01"_qs, u"ricetta.pdf"_qs},
        {u"Desc01"_qs, u"La pagina"_qs}};
    QJsonObject card;
    for (auto it = typed.begin(); it != typed.end(); ++it)
        card.insert(it.key(), it.value());
    const QString json = first.filePath(QStringLiteral("scheda.json"));
    writeFile(json, QJsonDocument(QJsonArray{card}).toJson());
    // The plain "import recipes" command stores the JSON card as typed, with no web mapping.
    QCOMPARE(
        runIn(first.path(), {QStringLiteral("import"), QStringLiteral("recipes"), json}).exitCode,
        0);
    const QString out = second.filePath(QStringLiteral("scheda.jsonld"));
    QCOMPARE(
        runIn(first.path(), {QStringLiteral("export-jsonld"), QStringLiteral("1"), out}).exitCode,
        0);
    const ToolRun again = runIn(second.path(), {QStringLiteral("import-web"), out});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    // All texts, including the free-text time, must survive export-jsonld followed by import-web.
    QCOMPARE(textsOf(cards(second.path()).value(0)), withEmpty(typed));
}

TfrmRicette *TestWeb::openCard(AppFixture &app)
{
    TfrmRicette *window = app.context().ricette();
    window->showMaximized();
    // A window that never shows only produces a warning; the test goes on.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the recipe card window did not show");
    return window;
}

bool TestWeb::drop(QWidget *target, const QString &file)
{
    // The drag carries the file both as a URL and as text.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    data.setText(QUrl::fromLocalFile(file).toString());
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A drag the target did not accept gets no drop event, and the method returns false.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // The import runs once the drop is over.
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

void TestWeb::dropSavesAndShowsCard()
{
    AppFixture app;
    TfrmRicette *window = openCard(app);
    // An earlier card, so the new one is appended after it.
    QCOMPARE(runIn(app.folder(), {u"import-web"_qs, WebData + u"sezioni.jsonld"_qs}).exitCode, 0);
    // Expectations are registered in the order the dialogs appear: the question naming the recipe
    // and the file, answered Yes, then the insertion notice.
    app.dialogs().expect(
        Dialogs::Kind::Confirmation,
        RecipeDrop::Question.arg(u"Spaghetti alla carbonara"_qs, u"carbonara.html"_qs),
        Dialogs::Answer::Yes);
    app.dialogs().expect(Dialogs::Kind::Information, CardWindow::Inserted);
    // Dropped on a field that takes dropped text, the page is still a recipe, not text.
    QLineEdit *name = child<QLineEdit>(window, u"txtNome"_qs);
    // The drop lands on the name line edit, which would otherwise take dropped text.
    QVERIFY(drop(name, WebData + u"carbonara.html"_qs));
    app.checkMessages();

    // Card 1 already exists from the sezioni import, so the dropped recipe becomes card 2 and the
    // window shows it.
    QCOMPARE(window->lblPosizione()->text(), u"2"_qs);
    QCOMPARE(name->text(), u"Spaghetti alla carbonara"_qs);
    QCOMPARE(child<QLineEdit>(window, u"txtTempo"_qs)->text(), u"1 ora e 30 minuti"_qs);
    // Five ingredient lines are separated by four line breaks.
    QCOMPARE(child<QPlainTextEdit>(window, u"txtIngredienti"_qs)->toPlainText().count(u'\n'), 4);
    QVERIFY(!window->flagBox()->isChecked());
    QCOMPARE(window->imgFoto()->picture().size(), QSize(48, 32));
    // Stored as the tool stores it, which is as a save stores it.
    QTemporaryDir tool;
    QCOMPARE(runIn(tool.path(), {u"import-web"_qs, WebData + u"carbonara.html"_qs}).exitCode, 0);
    // Card 2 of the program's archive must equal, byte for byte, card 1 written by the tool in a
    // separate folder.
    QCOMPARE(cards(app.folder()).value(1).bytes(), cards(tool.path()).value(0).bytes());

    // When ZAFFERINA_DROP_SHOT names a file, a picture of the window is saved there.
    const QString shot = qEnvironmentVariable("ZAFFERINA_DROP_SHOT");
    if (!shot.isEmpty())
        window->grab().save(shot);
}

void TestWeb::dropAnsweredNoStoresNothing()
{
    AppFixture app;
    TfrmRicette *window = openCard(app);
    // The photo note is added after the question, separated by two CRLF pairs; answering No stores
    // nothing.
    app.dialogs().expect(Dialogs::Kind::Confirmation,
                         RecipeDrop::Question.arg(u"Tiramisù"_qs, u"graph.html"_qs) +
                             u"\r\n\r\nNota: la foto è un indirizzo web e non è stata scaricata: "
                             u"https://dolci.example/wp-content/uploads/tiramisu.jpg"_qs,
                         Dialogs::Answer::No);
    QVERIFY(drop(window, WebData + u"graph.html"_qs));
    app.checkMessages();
    QVERIFY(cards(app.folder()).isEmpty());
    // With the answer No, the window stays empty: no position and no name.
    QCOMPARE(window->lblPosizione()->text(), QString());
    QCOMPARE(child<QLineEdit>(window, u"txtNome"_qs)->text(), QString());
}

void TestWeb::dropOfFileWithoutRecipe()
{
    AppFixture app;
    TfrmRicette *window = openCard(app);
    const QString page = WebData + u"nessuna.html"_qs;
    // The warning embeds the full path of the dropped file, and no archive file is created.
    app.dialogs().expect(Dialogs::Kind::Warning,
                         RecipeDrop::NoRecipe.arg(
                             u"in %1 non c'è nessuna ricetta (schema.org Recipe)."_qs.arg(page)));
    QVERIFY(drop(window, page));
    app.checkMessages();
    QVERIFY(!QFile::exists(archivePath(app.folder())));
}

void TestWeb::dropOfOtherFilesIsLeftToTheFields()
{
    AppFixture app;
    TfrmRicette *window = openCard(app);
    QTemporaryDir folder;
    const QString text = folder.filePath(u"appunti.txt"_qs);
    writeFile(text, "Farina\n");
    // The window does not accept the drag of a text file, leaving it to the fields. A null mime
    // data pointer yields an empty file name.
    QVERIFY(!drop(window, text));
    QVERIFY(RecipeDrop::droppedFile(nullptr).isEmpty());
    app.checkMessages();
}

QTEST_MAIN(TestWeb)
#include "test_web.moc"
