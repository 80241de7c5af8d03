// Large archives: every operation of the windows and the tool that reads a whole archive, timed
// through the code they call, beside plain reads of the same file and SQLite 3 on the same cards.
// Prints a table of medians and ratios. Usage: zafferina-bench-large [cards] [runs] [folder]
// (the folder keeps the generated archive for a look afterwards; a temporary one by default).

#include "core/archive/TSchedaRicetta.h"
#include "core/export/ExportTable.h"
#include "core/search/ArchiveSearch.h"
#include "core/search/ResultLines.h"
#include "core/search/SearchCriteria.h"
#include "gui/output/ExportGridModel.h"
#include "gui/search/ResultListView.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#ifdef ZAFFERINA_BENCH_SQLITE
#include <sqlite3.h>
#endif

namespace {

using R = TSchedaRicetta;

// Sink for the plain reads' totals; a write to a volatile cannot be dropped, so the reads it
// depends on are kept.
volatile qint64 g_sink = 0;

// --- cards -------------------------------------------------------------------------------------

const char16_t *const Names[] = {u"Risotto",  u"Tagliatelle", u"Spaghetti", u"Gnocchi",
                                 u"Lasagne",  u"Orecchiette", u"Zuppa",     u"Polenta",
                                 u"Focaccia", u"Vitello",     u"Pollo",     u"Branzino",
                                 u"Baccalà",  u"Melanzane",   u"Crostata",  u"Tiramisù"};
// Appended to a name from Names with a space, as in "Risotto al ragù".
const char16_t *const Styles[] = {u"alla milanese", u"al ragù",       u"ai funghi porcini",
                                  u"al pesto",      u"alla Norma",    u"con le vongole",
                                  u"al forno",      u"in umido",      u"alla griglia",
                                  u"della nonna",   u"con pistacchi", u"al limone"};
const char16_t *const Courses[] = {u"Antipasto", u"Primo piatto", u"Secondo piatto",
                                   u"Contorno",  u"Dolce",        u"Piatto unico"};
const char16_t *const Cuisines[] = {u"Italiana", u"Siciliana", u"Ligure", u"Toscana",
                                    u"Francese", u"Spagnola",  u"Greca"};
const char16_t *const Levels[] = {u"Facile", u"Media", u"Difficile"};
const char16_t *const Wines[] = {u"Barolo",   u"Vermentino",   u"Chianti Classico",
                                 u"Prosecco", u"Nero d'Avola", u"Acqua frizzante"};
// Used for both the ingredient lines and the preparation steps of makeCard.
const char16_t *const Ingredients[] = {u"farina",     u"uova",     u"burro",    u"olio d'oliva",
                                       u"aglio",      u"cipolla",  u"pomodoro", u"riso",
                                       u"parmigiano", u"basilico", u"sale",     u"pepe nero"};

QString pick(QRandomGenerator &random, const char16_t *const *list, int size)
{
    // bounded(size) returns 0 to size - 1, so every entry is equally likely.
    return QString::fromUtf16(list[random.bounded(size)]);
}

template <int N> QString pick(QRandomGenerator &random, const char16_t *const (&list)[N])
{
    // N comes from the array's type, so the size passed on always matches the array.
    return pick(random, list, N);
}

QByteArray makeCard(QRandomGenerator &random, qint64 number)
{
    R card;
    const QString name = pick(random, Names) + u' ' + pick(random, Styles);
    // number starts at 1 in buildArchive, so cards 7, 14, 21 and so on get the longer name.
    card.setText(R::Nome, name + (number % 7 == 0 ? QStringLiteral(" & contorno") : QString()));
    card.setText(R::Portata, pick(random, Courses));
    card.setText(R::Nazionalita, pick(random, Cuisines));
    card.setText(R::Difficolta, pick(random, Levels));
    card.setText(R::Vino, pick(random, Wines));
    // bounded(170) gives 0 to 169, so the time runs from 10 to 179 minutes.
    card.setText(R::Tempo, QStringLiteral("%1 minuti").arg(10 + random.bounded(170)));
    card.setText(R::Calorie, QString::number(150 + random.bounded(900)));
    QString ingredients;
    // 4 to 11 lines, each "N g di X" with N from 10 to 499 and ending in CR LF.
    for (int i = 0, n = 4 + random.bounded(8); i < n; ++i)
        ingredients += QStringLiteral("%1 g di %2\r\n")
                           .arg(10 + random.bounded(490))
                           .arg(pick(random, Ingredients));
    card.setText(R::Ingredienti, ingredients);
    QString steps;
    // 3 to 14 paragraphs separated by empty lines, each with 2 to 41 minutes.
    for (int i = 0, n = 3 + random.bounded(12); i < n; ++i)
        steps += QStringLiteral("Unire %1 e cuocere a fuoco lento per %2 minuti, mescolando "
                                "di tanto in tanto.\r\n\r\n")
                     .arg(pick(random, Ingredients))
                     .arg(2 + random.bounded(40));
    card.setText(R::Preparazione, steps);
    card.setText(R::Descrizione, name + QStringLiteral(", come si fa in casa"));
    card.setText(
        R::Prezzo,
        QStringLiteral("%1,%2").arg(5 + random.bounded(30)).arg(random.bounded(2) ? u"50" : u"00"));
    card.setText(R::Fonte, QStringLiteral("La cucina di casa, pagina %1").arg(random.bounded(600)));
    card.setText(R::Servizio, QStringLiteral("Servire caldo"));
    card.setText(R::Note,
                 random.bounded(4) ? QString() : QStringLiteral("Ottimo anche il giorno dopo"));
    card.setFlag(random.bounded(10) < 3); // about 30 in 100 flagged
    return card.bytes();
}

// Writes the encoded cards back to back into a truncated file; seed 42 makes the archive the same
// on every run and for every program that reads it here.
void buildArchive(const QString &path, qint64 cards)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the archive");
    QRandomGenerator random(42);
    for (qint64 i = 1; i <= cards; ++i)
        file.write(makeCard(random, i));
}

// --- measuring ---------------------------------------------------------------------------------

qint64 rssKiB()
{
    // Reads VmRSS from the process status file; where that file does not exist, 0 is returned and
    // the growth shown in the note stays near zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// One table line: the program's own times, each peer's times by peer name, and a note taken from
// the last counted run.
struct Row
{
    QString operation;
    std::vector<double> ours;
    std::map<QString, std::vector<double>> peers;
    QString note;
};

double median(std::vector<double> values)
{
    // No samples gives 0; printTable then shows 0 and leaves the ratio at 0.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper of the two middle values: 4 samples give index 2.
    return values[values.size() / 2];
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// --- peers -------------------------------------------------------------------------------------

void readLoop(const QString &path, size_t chunk)
{
    // Plain POSIX reads of the whole file; called with R::Size it reads one card per call, with 1
    // << 20 it reads 1 MiB per call.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<char> buffer(chunk);
    qint64 total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), chunk)) > 0;)
        total += got + buffer[0];
    ::close(fd);
    g_sink = g_sink + total;
}

#ifdef ZAFFERINA_BENCH_SQLITE
class Sqlite
{
public:
    explicit Sqlite(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        // With no journal and no syncing, loading and querying do not wait for the disk, which
        // fits a table rebuilt on every run.
        exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    }
    ~Sqlite() { sqlite3_close(m_db); }

    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // Every card's fields in a table, in one transaction.
    void load(const QString &archive)
    {
        // Twenty-one columns with no types, in the order the placeholders of the insert below are
        // bound.
        static constexpr const char *Columns =
            "nome,portata,nazionalita,difficolta,vino,tempo,calorie,ingredienti,preparazione,"
            "descrizione,prezzo,fonte,servizio,note,segnalata,file01,file02,file03,desc01,"
            "desc02,desc03";
        exec(QStringLiteral("CREATE TABLE ricette(%1)")
                 .arg(QString::fromLatin1(Columns))
                 .toUtf8()
                 .constData());
        exec("BEGIN");
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO ricette VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        // One prepared insert for all cards, reused with step and reset, inside the single
        // transaction opened above. SQLITE_TRANSIENT makes SQLite copy each text before the local
        // QByteArray goes away.
        ArchiveScan::forEach(archive, R::recordFormat(), [&](const RecordView &card, qint64) {
            for (int f = 0; f < R::FieldCount; ++f) {
                const QByteArray text = card.text(f).toUtf8();
                sqlite3_bind_text(insert, f + 1, text.constData(), int(text.size()),
                                  SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        exec("COMMIT");
    }

    // Runs a query and hands each row's first column to `row`.
    void query(const QByteArray &sql, const QStringList &parameters,
               const std::function<void(const char *, int)> &row)
    {
        sqlite3_stmt *statement = nullptr;
        // Parameters are bound 1-based in list order to the ? marks of sql.
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
        for (int i = 0; i < parameters.size(); ++i) {
            const QByteArray value = parameters[i].toUtf8();
            sqlite3_bind_text(statement, i + 1, value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
        }
        // Steps until no row is left; the callback gets the first column's text and its length in
        // bytes.
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
                sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
    }

    // Writes each row's first column to a file, followed by `separator`.
    void queryToFile(const QByteArray &sql, const QString &path, const char *separator)
    {
        // The separator follows every row, the last one included: "" joins the rows directly, "\n"
        // puts one row per line.
        FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
        query(sql, {}, [file, separator](const char *text, int size) {
            std::fwrite(text, 1, size_t(size), file);
            std::fputs(separator, file);
        });
        std::fclose(file);
    }

private:
    sqlite3 *m_db = nullptr;
};

QByteArray escapedColumn(const char *column)
{
    // The ampersand is replaced first, so the & inside the later &lt; and &gt; is not escaped
    // again; a value "a<b&c" becomes "a&lt;b&amp;c".
    return QByteArray("replace(replace(replace(") + column +
           ",'&','&amp;'),'<','&lt;'),'>','&gt;')";
}
#endif

// --- the operations ----------------------------------------------------------------------------

struct Search
{
    QString name;
    // Pairs of field index and text; an empty list means no criteria at all.
    QList<QPair<int, QString>> criteria;
};

// As the search window's Cerca: criteria, the scan, the sort, the list's model.
qint64 search(const QString &archive, const Search &what, ResultLinesModel &model)
{
    // Does what the search window does: criteria, scan, sort and model, all inside the timed call.
    // The result is the number of rows the model ends up with.
    SearchCriteria criteria;
    for (const auto &[field, text] : what.criteria)
        criteria.add(field, text);
    QStringList lines;
    // recipeLine turns each matching card into one line of lines; ResultLines::sort then orders
    // them before the model takes them over.
    ArchiveSearch::search(archive, R::recordFormat(), criteria, &ResultLines::recipeLine, lines);
    ResultLines::sort(lines);
    model.setLines(std::move(lines));
    return model.rowCount();
}

// As a summary's first showing: the flagged cards, sorted, in the model.
qint64 flagged(const QString &archive, ResultLinesModel &model)
{
    QStringList lines;
    // Same path as search() without criteria; the flagged cards are chosen by
    // ArchiveSearch::flagged.
    ArchiveSearch::flagged(archive, R::recordFormat(), &ResultLines::recipeLine, lines);
    ResultLines::sort(lines);
    model.setLines(std::move(lines));
    return model.rowCount();
}

QString toolPath()
{
    // ZAFFERINA_TOOL is a macro, so the tool's path is fixed when the benchmark is built.
    return QStringLiteral(ZAFFERINA_TOOL);
}

// Time from the start of a program to the map of its first window on the X display, seen by
// xev on the root window (no window manager needed).
std::optional<double> startup(const QString &program, const QStringList &arguments,
                              const QString &folder)
{
    QProcess watch;
    // xev watching the root's substructure reports MapNotify when a top-level window is mapped;
    // without xev, startup() returns nullopt.
    watch.start(QStringLiteral("xev"), {QStringLiteral("-root"), QStringLiteral("-event"),
                                        QStringLiteral("substructure")});
    if (!watch.waitForStarted())
        return std::nullopt;
    QProcess app;
    app.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forces the X platform so the window shows up on the display xev is watching.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    app.setProcessEnvironment(environment);
    // xev writes once it is listening; what it wrote so far is not the program's.
    watch.waitForReadyRead(200);
    watch.readAll();
    QElapsedTimer timer;
    timer.start();
    app.start(program, arguments);
    std::optional<double> mapped;
    // Waits at most 20 s in all, in waits of up to 5 s; the first output that contains MapNotify
    // stops the clock.
    while (timer.elapsed() < 20000 && !mapped) {
        if (!watch.waitForReadyRead(5000))
            continue;
        if (watch.readAll().contains("MapNotify"))
            mapped = double(timer.nsecsElapsed()) / 1e9;
    }
    // Both processes are killed and reaped whatever happened, so no window or xev outlives the
    // measurement.
    app.kill();
    app.waitForFinished();
    watch.kill();
    watch.waitForFinished();
    return mapped;
}

void printTable(QTextStream &out, const std::vector<Row> &rows, const QStringList &peers)
{
    // A Markdown table with two columns per peer: its median and ours divided by it.
    out << QStringLiteral("| operation | ours (s) |");
    for (const QString &peer : peers)
        out << u' ' << peer << QStringLiteral(" (s) | ours / ") << peer << QStringLiteral(" |");
    out << QStringLiteral(" note |\n|---|---|");
    for (qsizetype i = 0; i < peers.size(); ++i)
        out << QStringLiteral("---|---|");
    out << QStringLiteral("---|\n");
    for (const Row &row : rows) {
        const double ours = median(row.ours);
        // Medians with three decimals; for example ours 0.300 and a peer's 0.150 give a ratio of
        // 2.00.
        out << QStringLiteral("| %1 | %2 |").arg(row.operation).arg(ours, 0, 'f', 3);
        for (const QString &peer : peers) {
            const auto found = row.peers.find(peer);
            // A peer with no samples for this row, such as SQLite on the search rows of a build
            // without it, gets two empty cells.
            if (found == row.peers.end() || found->second.empty()) {
                out << QStringLiteral(" | |");
                continue;
            }
            const double theirs = median(found->second);
            out << QStringLiteral(" %1 | %2 |")
                       .arg(theirs, 0, 'f', 3)
                       .arg(theirs > 0 ? ours / theirs : 0, 0, 'f', 2);
        }
        out << u' ' << row.note << QStringLiteral(" |\n");
    }
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Optional arguments by position: cards (50000), counted runs (5) and a folder. A text that is
    // not a number converts to 0.
    const qint64 cards = arguments.size() > 1 ? arguments[1].toLongLong() : 50000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 5;
    QTextStream out(stdout);
    QTemporaryDir temporary;
    // Without a third argument the archive goes into the temporary directory, which is removed
    // when main returns.
    const QDir folder(arguments.size() > 3 ? arguments[3] : temporary.path());
    if (!folder.mkpath(QStringLiteral(".")))
        qFatal("cannot make the folder %s", qPrintable(folder.absolutePath()));
    const QString archive = folder.filePath(QStringLiteral("Ricettario.pro"));
    out << QStringLiteral("Building %1 cards...\n").arg(cards);
    out.flush();
    buildArchive(archive, cards);
    out << QStringLiteral("Archive: %1 MB\n").arg(double(QFile(archive).size()) / 1e6, 0, 'f', 1);

    const QString record = QStringLiteral("record read");
    const QString block = QStringLiteral("1 MiB read");
    const QString sqlite = QStringLiteral("SQLite");
    // Peer columns in printing order; SQLite is added when built in, and the start-up label once a
    // start-up row has been measured.
    QStringList peers{record, block};
#ifdef ZAFFERINA_BENCH_SQLITE
    peers << sqlite;
    // A folder given again holds the last run's database: the peer starts from an empty one.
    QFile::remove(folder.filePath(QStringLiteral("peer.sqlite")));
    Sqlite db(folder.filePath(QStringLiteral("peer.sqlite")));
    db.load(archive);
#endif
    // Gives every row plain reads of the same file, record by record and 1 MiB at a time, for
    // comparison.
    const auto plainReads = [&](Row &row) {
        row.peers[record].push_back(seconds([&] { readLoop(archive, R::Size); }));
        row.peers[block].push_back(seconds([&] { readLoop(archive, 1 << 20); }));
    };

    const std::vector<Search> searches = {
        {QStringLiteral("search, ten criteria"),
         {{R::Nome, QStringLiteral("risotto")},
          {R::Portata, QStringLiteral("PIATTO")},
          {R::Nazionalita, QStringLiteral("ana")},
          {R::Difficolta, QStringLiteral("a")},
          {R::Vino, QStringLiteral("o")},
          {R::Ingredienti, QStringLiteral("g di")},
          {R::Descrizione, QStringLiteral("casa")},
          {R::Fonte, QStringLiteral("pagina")},
          {R::Servizio, QStringLiteral("caldo")},
          {R::Note, QStringLiteral("giorno")}}},
        {QStringLiteral("search, two criteria"),
         {{R::Nome, QStringLiteral("pesto")}, {R::Ingredienti, QStringLiteral("burro")}}},
        {QStringLiteral("search, no criteria (every card listed)"), {}},
    };
    // Parallel to sqlFields: the position of a criterion's field there picks its column here, so
    // every field used in searches must be one of these ten.
    const char *const sqlColumns[] = {"nome",     "portata",     "nazionalita", "difficolta",
                                      "vino",     "ingredienti", "descrizione", "fonte",
                                      "servizio", "note"};
    const int sqlFields[] = {R::Nome,     R::Portata,     R::Nazionalita, R::Difficolta,
                             R::Vino,     R::Ingredienti, R::Descrizione, R::Fonte,
                             R::Servizio, R::Note};

    std::vector<Row> rows;
    // The one model is reused by all three searches, as the search window's list is.
    ResultLinesModel model;
    // A summary is a window of its own: its list never held the search window's lines.
    ResultLinesModel summary;
    // runs + 1 passes in all; only the times of passes 1..runs go into rows.
    for (int run = 0; run <= runs; ++run) { // run 0 warms the cache and is not counted
        const bool counted = run > 0;
        std::vector<Row> these;
        for (const Search &what : searches) {
            Row row{what.name, {}, {}, {}};
            qint64 found = 0;
            // The timed call is the whole search() path, filling the model included; found is the
            // model's row count.
            row.ours.push_back(seconds([&] { found = search(archive, what, model); }));
            plainReads(row);
#ifdef ZAFFERINA_BENCH_SQLITE
            // Concatenates five columns into one text per row, standing in for a result line; LIKE
            // with % on both sides and ORDER BY nome stand in for the criteria and the sort.
            QByteArray sql = "SELECT nome||portata||nazionalita||calorie||prezzo FROM ricette";
            QStringList parameters;
            for (const auto &[field, text] : what.criteria) {
                const int index = int(std::find(std::begin(sqlFields), std::end(sqlFields), field) -
                                      std::begin(sqlFields));
                sql += parameters.isEmpty() ? " WHERE " : " AND ";
                sql += QByteArray(sqlColumns[index]) + " LIKE ?";
                // SQLite's LIKE ignores ASCII case, so "PIATTO" matches "Primo piatto".
                parameters << u'%' + text + u'%';
            }
            sql += " ORDER BY nome";
            qint64 theirs = 0;
            row.peers[sqlite].push_back(
                seconds([&] { db.query(sql, parameters, [&](const char *, int) { ++theirs; }); }));
            row.note = QStringLiteral("%1 lines (SQLite %2)").arg(found).arg(theirs);
#else
            row.note = QStringLiteral("%1 lines").arg(found);
#endif
            these.push_back(row);
        }

        {
            Row row{QStringLiteral("flagged summary"), {}, {}, {}};
            qint64 found = 0;
            row.ours.push_back(seconds([&] { found = flagged(archive, summary); }));
            plainReads(row);
#ifdef ZAFFERINA_BENCH_SQLITE
            row.peers[sqlite].push_back(seconds([&] {
                db.query("SELECT nome||portata||nazionalita||calorie||prezzo FROM ricette WHERE "
                         "trim(segnalata)='Sì' ORDER BY nome",
                         {}, [](const char *, int) {});
            }));
#endif
            row.note = QStringLiteral("%1 lines").arg(found);
            these.push_back(row);
        }

        // A new grid each pass, so every fill starts from an empty model.
        ExportGridModel grid(ExportTable::recipes(), nullptr);
        {
            Row row{QStringLiteral("export grid filled"), {}, {}, {}};
            // The resident size before and after the fill gives the note's growth: 51200 KiB more
            // prints as +50.0 MB.
            const qint64 before = rssKiB();
            row.ours.push_back(seconds([&] { grid.load(archive); }));
            plainReads(row);
            row.note = QStringLiteral("%1 rows, +%2 MB resident")
                           .arg(grid.rowCount())
                           .arg(double(rssKiB() - before) / 1024, 0, 'f', 1);
            these.push_back(row);
        }
        {
            Row row{QStringLiteral("export file written"), {}, {}, {}};
            const QString path = folder.filePath(QStringLiteral("Ricettario.xls"));
            row.ours.push_back(seconds([&] {
                // QSaveFile writes to a temporary file and replaces the target only on commit; any
                // failure ends the program.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) || !grid.grid().write(file) || !file.commit())
                    qFatal("export failed");
            }));
#ifdef ZAFFERINA_BENCH_SQLITE
            // One HTML row per record with 13 escaped cells, written next to the export with the
            // extension .sqlite and no separator between rows.
            QByteArray sql = "SELECT '<tr>'";
            for (const char *column :
                 {"nome", "portata", "nazionalita", "difficolta", "vino", "tempo", "calorie",
                  "descrizione", "prezzo", "fonte", "servizio", "note", "segnalata"})
                sql +=
                    "||'<td style=\"text-align: left;\">'||" + escapedColumn(column) + "||'</td>'";
            sql += "||'</tr>' FROM ricette";
            row.peers[sqlite].push_back(
                seconds([&] { db.queryToFile(sql, path + QStringLiteral(".sqlite"), ""); }));
#endif
            row.note = QStringLiteral("%1 MB").arg(double(QFile(path).size()) / 1e6, 0, 'f', 1);
            these.push_back(row);
        }
        {
            Row row{QStringLiteral("zafferina-tool dump recipes"), {}, {}, {}};
            const QString path = folder.filePath(QStringLiteral("dump.json"));
            row.ours.push_back(seconds([&] {
                QProcess tool;
                // The tool's standard output goes straight into dump.json, and it is waited for
                // without a time limit.
                tool.setStandardOutputFile(path);
                tool.start(toolPath(), {QStringLiteral("--folder"), folder.absolutePath(),
                                        QStringLiteral("dump"), QStringLiteral("recipes")});
                tool.waitForFinished(-1);
            }));
#ifdef ZAFFERINA_BENCH_SQLITE
            // One JSON object per line, with numero from rowid and all 21 columns, as the SQLite
            // counterpart of the dump.
            QByteArray sql = "SELECT json_object('numero',rowid";
            for (const char *column :
                 {"nome",     "portata",     "nazionalita",  "difficolta",  "vino",   "tempo",
                  "calorie",  "ingredienti", "preparazione", "descrizione", "prezzo", "fonte",
                  "servizio", "note",        "segnalata",    "file01",      "file02", "file03",
                  "desc01",   "desc02",      "desc03"})
                sql += QByteArray(",'") + column + "'," + column;
            sql += ") FROM ricette";
            row.peers[sqlite].push_back(
                seconds([&] { db.queryToFile(sql, path + QStringLiteral(".sqlite"), "\n"); }));
#endif
            row.note = QStringLiteral("%1 MB").arg(double(QFile(path).size()) / 1e6, 0, 'f', 1);
            these.push_back(row);
        }
        // Measured only when DISPLAY is set, so headless runs keep the same row order in every
        // pass.
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            Row row{QStringLiteral("start-up to the first window"), {}, {}, {}};
            const QString label = QStringLiteral("one label");
            // A start-up that shows no window within 20 s adds no sample, and printTable then
            // shows a median of 0.
            if (const auto ours =
                    startup(QStringLiteral(ZAFFERINA_PROGRAM), {}, folder.absolutePath()))
                row.ours.push_back(*ours);
            if (const auto theirs =
                    startup(QStringLiteral(ZAFFERINA_LABEL), {}, folder.absolutePath()))
                row.peers[label].push_back(*theirs);
            row.note = QStringLiteral("to the window's map on the X display");
            these.push_back(row);
            // Added to the peers once, on the first pass that measures start-up.
            if (!peers.contains(label))
                peers << label;
        }

        if (!counted)
            continue;
        // The first counted pass supplies the rows, notes included; later passes add their times
        // by position, which relies on every pass building its rows in the same order.
        if (rows.empty()) {
            rows = these;
            continue;
        }
        for (size_t i = 0; i < rows.size() && i < these.size(); ++i) {
            rows[i].ours.insert(rows[i].ours.end(), these[i].ours.begin(), these[i].ours.end());
            for (const auto &[peer, times] : these[i].peers)
                rows[i].peers[peer].insert(rows[i].peers[peer].end(), times.begin(), times.end());
            // The note shows the last counted pass, while the times gather every counted pass.
            rows[i].note = these[i].note;
        }
    }
    out << QStringLiteral("\nMedians of %1 runs on %2 cards:\n\n").arg(runs).arg(cards);
    // Each cell is the median of the collected samples, for example the third of five.
    printTable(out, rows, peers);
    return 0;
}
