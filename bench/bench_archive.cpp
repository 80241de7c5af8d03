// Throughput of the recipe archive: sequential scans with and without decoding the fields,
// compared with a plain read of the same file, and the cost of locked appends.

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/TSchedaRicetta.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Each measured operation runs this many times, and summary() sorts the times, so with 3 runs
// "best" is the fastest and "median" is the second fastest.
constexpr int Runs = 3;
// plainRead asks for this many bytes per read call, so a 100 MB archive takes 24 calls (100e6 /
// 4194304 ≈ 23.8, rounded up).
constexpr qint64 ChunkSize = 4 * 1024 * 1024;
// The append measurements cycle through this many encoded cards, built before any timing starts,
// so no card is generated inside the timed loops.
constexpr int AppendPoolSize = 64;
// capped() cuts any memo text longer than this, which matters mostly for Preparazione: its target
// can reach 4900 characters, and the loop may still add a whole step after that.
constexpr int FieldCapacity = 5000; // Ingredienti and Preparazione, NUL excluded
// Separators for the memo texts; ParagraphBreak is two line breaks, which leaves an empty line
// between paragraphs.
constexpr QStringView LineBreak = u"\r\n";
constexpr QStringView ParagraphBreak = u"\r\n\r\n";

// Keeps the compiler from dropping work whose result nobody looks at.
volatile qint64 g_sink = 0;

// Results of the measured loops are folded in here; each call does a read and a write of the
// volatile, so the work that produced the value cannot be skipped.
void consume(qint64 value)
{
    g_sink = g_sink + value;
}

// --- realistic cards ------------------------------------------------------------------------

struct Dish
{
    QStringView name;
    QStringView course;
};

// make() takes the name and the course from the same entry, so a dish always keeps its own course,
// for example Crostata with Dolce.
constexpr Dish Dishes[] = {
    {u"Risotto", u"Primo piatto"},     {u"Tagliatelle", u"Primo piatto"},
    {u"Spaghetti", u"Primo piatto"},   {u"Gnocchi di patate", u"Primo piatto"},
    {u"Lasagne", u"Primo piatto"},     {u"Orecchiette", u"Primo piatto"},
    {u"Pappardelle", u"Primo piatto"}, {u"Trofie", u"Primo piatto"},
    {u"Ravioli", u"Primo piatto"},     {u"Tortelli", u"Primo piatto"},
    {u"Zuppa", u"Primo piatto"},       {u"Vellutata", u"Primo piatto"},
    {u"Minestrone", u"Primo piatto"},  {u"Polenta", u"Piatto unico"},
    {u"Focaccia", u"Piatto unico"},    {u"Frittata", u"Piatto unico"},
    {u"Vitello", u"Secondo piatto"},   {u"Filetto di manzo", u"Secondo piatto"},
    {u"Pollo", u"Secondo piatto"},     {u"Coniglio", u"Secondo piatto"},
    {u"Branzino", u"Secondo piatto"},  {u"Orata", u"Secondo piatto"},
    {u"Baccalà", u"Secondo piatto"},   {u"Polpo", u"Secondo piatto"},
    {u"Melanzane", u"Contorno"},       {u"Peperoni", u"Contorno"},
    {u"Carciofi", u"Contorno"},        {u"Zucchine", u"Contorno"},
    {u"Bruschette", u"Antipasto"},     {u"Crostini", u"Antipasto"},
    {u"Sformato", u"Antipasto"},       {u"Torta salata", u"Antipasto"},
    {u"Crostata", u"Dolce"},           {u"Semifreddo", u"Dolce"},
    {u"Panna cotta", u"Dolce"},        {u"Tiramisù", u"Dolce"},
    {u"Ciambellone", u"Dolce"},        {u"Bavarese", u"Dolce"},
};

// Appended after the dish name with a space, giving names such as "Risotto al ragù".
constexpr QStringView Styles[] = {
    u"alla milanese",
    u"al ragù",
    u"ai funghi porcini",
    u"al pesto genovese",
    u"alle vongole veraci",
    u"al tartufo nero",
    u"con cime di rapa",
    u"alla carbonara",
    u"all’amatriciana",
    u"in umido",
    u"al forno",
    u"alla griglia",
    u"con patate novelle",
    u"alla cacciatora",
    u"al limone di Amalfi",
    u"con pinoli e uvetta",
    u"alla crema di pistacchi",
    u"di ricotta e spinaci",
    u"al caffè",
    u"ai frutti di bosco",
    u"allo zafferano",
    u"alla Norma",
    u"alla pizzaiola",
    u"in agrodolce",
    u"alla boscaiola",
    u"con fave e pecorino",
    u"al profumo d’arancia",
    u"gratinate",
    u"con crema al mascarpone",
    u"alla pescatora",
};

// Four of the ten entries are empty, so about 40 in 100 names get no third part; make() adds
// neither the space nor the signature for those.
constexpr QStringView Signatures[] = {
    u"",
    u"",
    u"",
    u"",
    u"della nonna Pina",
    u"di Ferragosto",
    u"«della casa»",
    u"come a Bologna",
    u"rivisitato",
    u"alla maniera di Nicolò",
};

// The repeats weight the uniform draw: Italiana fills 5 of the 12 slots, so about 42 in 100 cards
// get it.
constexpr QStringView Nations[] = {
    u"Italiana", u"Italiana", u"Italiana",   u"Italiana",  u"Italiana", u"Francese",
    u"Spagnola", u"Greca",    u"Marocchina", u"Austriaca", u"Svizzera", u"Ungherese",
};

// Media appears twice, so it is drawn 2 times in 5 and each other level 1 time in 5.
constexpr QStringView Levels[] = {u"Facile", u"Media", u"Media", u"Difficile", u"Molto difficile"};

constexpr QStringView Wines[] = {
    u"Barolo DOCG",           u"Chianti Classico",      u"Verdicchio dei Castelli di Jesi",
    u"Nero d’Avola",          u"Lambrusco di Sorbara",  u"Prosecco di Valdobbiadene",
    u"Vermentino di Gallura", u"Moscato d’Asti",        u"Gewürztraminer dell’Alto Adige",
    u"Primitivo di Manduria", u"Falanghina del Sannio", u"Sagrantino di Montefalco",
    u"Soave Classico",        u"Franciacorta Brut",     u"Passito di Pantelleria",
};

constexpr QStringView Sources[] = {
    u"Quaderno di cucina di famiglia", u"Ricettario della nonna Pina",
    u"Rivista «Sapori d’Italia»",      u"Corso di cucina, lezione 4",
    u"Trattoria Da Nicolò, Ferrara",   u"Amica di Città di Castello",
    u"Libro «La cucina delle feste»",
};

// How an ingredient is measured, with the amounts that make sense for it.
struct Unit
{
    QStringView name; // empty for things that are counted
    // The smallest amount, the largest and the granularity; ingredients() draws a multiple of step
    // between least and most.
    int least;
    int most;
    int step;
};

// Gives 10, 20, … 600 grams: between(1, 60) * 10.
constexpr Unit Grams{u"g di", 10, 600, 10};
constexpr Unit Millilitres{u"ml di", 50, 750, 50};
constexpr Unit Spoons{u"cucchiai di", 1, 6, 1};
constexpr Unit Teaspoons{u"cucchiaini di", 1, 3, 1};
constexpr Unit Pinches{u"pizzichi di", 1, 2, 1};
constexpr Unit Cloves{u"spicchi di", 1, 3, 1};
constexpr Unit Leaves{u"foglie di", 4, 12, 1};
constexpr Unit Glasses{u"bicchieri di", 1, 2, 1};
// Counted items print only the number and the name, as in "- 3 carote".
constexpr Unit Pieces{u"", 1, 6, 1};

struct Ingredient
{
    QStringView name;
    const Unit *unit;
};

// Each entry points at one of the Unit constants above, which exist for the whole program, so the
// pointers never dangle.
constexpr Ingredient Ingredients[] = {
    {u"farina 00", &Grams},
    {u"farina di semola rimacinata", &Grams},
    {u"uova fresche", &Pieces},
    {u"burro di malga", &Grams},
    {u"olio extravergine d’oliva", &Spoons},
    {u"parmigiano reggiano grattugiato", &Grams},
    {u"pecorino romano", &Grams},
    {u"ricotta di pecora", &Grams},
    {u"mascarpone", &Grams},
    {u"panna fresca", &Millilitres},
    {u"latte intero", &Millilitres},
    {u"zucchero semolato", &Grams},
    {u"zucchero a velo", &Spoons},
    {u"lievito di birra", &Grams},
    {u"sale grosso", &Pinches},
    {u"pepe nero macinato al momento", &Pinches},
    {u"cipolle dorate", &Pieces},
    {u"carote", &Pieces},
    {u"coste di sedano", &Pieces},
    {u"aglio", &Cloves},
    {u"prezzemolo tritato", &Spoons},
    {u"basilico", &Leaves},
    {u"rametti di rosmarino", &Pieces},
    {u"salvia", &Leaves},
    {u"alloro", &Leaves},
    {u"pomodori San Marzano", &Grams},
    {u"passata di pomodoro", &Millilitres},
    {u"vino bianco secco", &Glasses},
    {u"vino rosso", &Glasses},
    {u"brodo di carne", &Millilitres},
    {u"brodo vegetale", &Millilitres},
    {u"funghi porcini secchi", &Grams},
    {u"pancetta affumicata", &Grams},
    {u"guanciale", &Grams},
    {u"salsiccia", &Grams},
    {u"macinato di manzo", &Grams},
    {u"pinoli", &Grams},
    {u"uvetta sultanina", &Grams},
    {u"pistacchi di Bronte", &Grams},
    {u"mandorle pelate", &Grams},
    {u"caffè ristretto", &Millilitres},
    {u"cacao amaro", &Spoons},
    {u"limoni non trattati", &Pieces},
    {u"zafferano in pistilli", &Pinches},
    {u"noce moscata", &Pinches},
    {u"capperi di Pantelleria", &Spoons},
    {u"acciughe sott’olio", &Pieces},
    {u"olive taggiasche", &Grams},
};

// Headers that ingredients() sometimes puts before a group of ingredient lines.
constexpr QStringView Sections[] = {
    u"Per l’impasto:",      u"Per il ripieno:", u"Per la salsa:",
    u"Per la guarnizione:", u"Per il brodo:",   u"Per la crema:",
};

// Whole sentences that preparation() joins until the text reaches its target length.
constexpr QStringView Steps[] = {
    u"Versate la farina a fontana sulla spianatoia e rompete le uova al centro.",
    u"Lavorate l’impasto con energia finché non risulterà liscio ed elastico, poi avvolgetelo "
    u"nella pellicola e lasciatelo riposare per mezz’ora a temperatura ambiente.",
    u"Nel frattempo tritate finemente la cipolla, la carota e il sedano e fateli appassire in "
    u"una casseruola con una noce di burro, a fiamma dolce.",
    u"Preriscaldate il forno a 180 °C in modalità statica.",
    u"Sfumate con il vino e lasciate evaporare la parte alcolica prima di aggiungere il resto.",
    u"Aggiungete il brodo bollente un mestolo alla volta, mescolando spesso perché il riso non "
    u"si attacchi al fondo.",
    u"Regolate di sale e di pepe, spegnete il fuoco e mantecate con il burro freddo e il "
    u"parmigiano: il risultato dev’essere cremoso, «all’onda».",
    u"Tagliate le verdure a cubetti regolari di circa ½ cm, così cuoceranno in modo uniforme.",
    u"Sbattete le uova con lo zucchero fino a ottenere un composto chiaro e spumoso.",
    u"Incorporate la farina setacciata poco alla volta, con movimenti delicati dal basso verso "
    u"l’alto per non smontare il composto.",
    u"Imburrate e infarinate uno stampo da 24 cm, versatevi l’impasto e livellatelo.",
    u"Cuocete per 35–40 minuti: fate la prova dello stecchino prima di sfornare.",
    u"Lasciate intiepidire, poi spolverate con lo zucchero a velo e servite.",
    u"Pulite il pesce eliminando squame e interiora, sciacquatelo sotto l’acqua corrente e "
    u"asciugatelo con carta da cucina.",
    u"Disponete i filetti in una pirofila, irrorateli con un filo d’olio e profumateli con la "
    u"scorza di limone grattugiata.",
    u"Rosolate la carne su tutti i lati in un tegame ben caldo, quindi abbassate la fiamma.",
    u"Coprite e lasciate cuocere per almeno un’ora, girando di tanto in tanto e bagnando con "
    u"il fondo di cottura se si asciuga troppo.",
    u"È importante non avere fretta: la cottura lenta rende la carne tenera e saporita.",
    u"Stendete la sfoglia sottile, ritagliate dei quadrati di 5 cm e farciteli con un "
    u"cucchiaino di ripieno.",
    u"Chiudete bene i bordi premendo con i rebbi di una forchetta, così in cottura non si "
    u"apriranno.",
    u"Lessate la pasta in abbondante acqua salata e scolatela al dente, tenendo da parte un "
    u"po’ di acqua di cottura.",
    u"Saltate tutto in padella per un minuto, aggiungendo l’acqua di cottura se serve.",
    u"Montate la panna ben fredda e unitela alla crema con una spatola.",
    u"Trasferite in frigorifero per almeno quattro ore, meglio ancora se per tutta la notte.",
    u"Guarnite con qualche fogliolina di basilico e servite subito, ben caldo.",
    u"Se preferite un sapore più deciso, aggiungete un pizzico di peperoncino già in cottura.",
    u"Il piatto si conserva in frigorifero, ben coperto, per un paio di giorni.",
};

constexpr QStringView Descriptions[] = {
    u"un classico della cucina di casa, semplice e genuino.",
    u"piatto delle feste, ricco e profumato.",
    u"ricetta veloce per le sere d’estate.",
    u"variante più leggera della ricetta tradizionale.",
    u"specialità regionale tramandata in famiglia.",
};

constexpr QStringView Services[] = {
    u"Servire tiepido, con una spolverata di pepe nero.",
    u"Servire in piatti fondi ben caldi.",
    u"Ottimo anche freddo, il giorno dopo.",
    u"Accompagnare con crostini di pane casereccio.",
    u"Servire a temperatura ambiente, su un piatto da portata.",
};

// Two of the six entries are empty, so about one card in three has an empty Note field.
constexpr QStringView Notes[] = {
    u"",
    u"",
    u"Si può preparare il giorno prima.",
    u"Adatto ai vegetariani se si usa il brodo vegetale.",
    u"Ricetta provata il 12/03/2009: riuscita perfettamente, da rifare per Natale.",
    u"Attenzione: il forno di casa scalda più del previsto, abbassare di 10 °C.",
};

constexpr QStringView AttachmentNotes[] = {
    u"Foto del piatto finito",
    u"Scheda stampata dalla rivista",
    u"Variante per celiaci",
};

// Every draw comes from the one mt19937 seeded in the constructor, so one seed always gives the
// same sequence of cards. The order of calls in make() decides which number each field gets, and
// adding or moving a draw changes every card that follows.
class CardMaker
{
public:
    explicit CardMaker(quint32 seed) : m_random(seed) {}

    // Draws the fields in a fixed order and stores each one with setText; Descrizione reuses the
    // finished name, so it always starts with the same text as Nome.
    TSchedaRicetta make()
    {
        TSchedaRicetta card;
        const Dish &dish = pick(Dishes);
        QString name = dish.name.toString();
        name.append(u' ').append(pick(Styles));
        const QStringView signature = pick(Signatures);
        if (!signature.isEmpty())
            name.append(u' ').append(signature);
        card.setText(TSchedaRicetta::Nome, name);
        card.setText(TSchedaRicetta::Portata, dish.course);
        card.setText(TSchedaRicetta::Nazionalita, pick(Nations));
        card.setText(TSchedaRicetta::Difficolta, pick(Levels));
        card.setText(TSchedaRicetta::Vino, pick(Wines));
        // The cooking time is 10 to 240 minutes, both ends included, as between() always is.
        card.setText(TSchedaRicetta::Tempo, QStringLiteral("%1 minuti").arg(between(10, 240)));
        card.setText(TSchedaRicetta::Calorie, QStringLiteral("%1 kcal").arg(between(90, 1200)));
        // The target lengths stay under FieldCapacity for Ingredienti, but Preparazione can go
        // past it, and capped() trims it.
        card.setText(TSchedaRicetta::Ingredienti, ingredients(between(200, 2600)));
        card.setText(TSchedaRicetta::Preparazione, preparation(between(300, 4900)));
        card.setText(TSchedaRicetta::Descrizione,
                     QString(name).append(u" – ").append(pick(Descriptions)));
        // Euros from 3 to 45 and cents in steps of 5, padded to two digits: 12 and 1 * 5 give "€
        // 12,05", and 12 and 19 * 5 give "€ 12,95".
        card.setText(TSchedaRicetta::Prezzo, QStringLiteral("€ %1,%2")
                                                 .arg(between(3, 45))
                                                 .arg(between(0, 19) * 5, 2, 10, QLatin1Char('0')));
        card.setText(TSchedaRicetta::Fonte, pick(Sources));
        card.setText(TSchedaRicetta::Servizio, pick(Services));
        card.setText(TSchedaRicetta::Note, pick(Notes));
        // One card in five on average, since between(0, 4) has five equally likely results.
        card.setFlag(between(0, 4) == 0);
        // Zero to three attachments; attachment i goes into the fields at offset i from File01 and
        // from Desc01, so two attachments fill File01, File01 + 1, Desc01 and Desc01 + 1.
        const int attachments = between(0, 3);
        for (int i = 0; i < attachments; ++i) {
            card.setText(TSchedaRicetta::File01 + i,
                         QStringLiteral("C:\\Ricette\\Allegati\\scheda_%1_%2.pdf")
                             .arg(between(1, 99999))
                             .arg(i + 1));
            card.setText(TSchedaRicetta::Desc01 + i, pick(AttachmentNotes));
        }
        return card;
    }

private:
    int between(int low, int high)
    {
        // A new distribution is built on every call over [low, high], both ends included; low must
        // not be above high.
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    template <typename T, std::size_t N> const T &pick(const T (&pool)[N])
    {
        // N is deduced from the array's type, so the index runs over 0..N-1 of that exact array;
        // an empty array cannot be passed.
        return pool[between(0, int(N) - 1)];
    }

    // Memo texts break their lines with CR LF, as the archives written on Windows do.
    QString ingredients(int target)
    {
        QString text;
        text.reserve(target + 100);
        // The loop stops only once the target is reached, so the text can run past it by one
        // ingredient line plus a section header; the reserve above allows for that.
        while (text.size() < target) {
            // One ingredient in six gets a header first; the blank line is added only when text is
            // not empty, so the text never starts with a line break.
            if (between(0, 5) == 0) {
                if (!text.isEmpty())
                    text.append(LineBreak);
                text.append(pick(Sections)).append(LineBreak);
            }
            const Ingredient &ingredient = pick(Ingredients);
            const Unit &unit = *ingredient.unit;
            // Step-aligned amounts: Millilitres gives between(1, 15) * 50, so 50 to 750 in steps
            // of 50.
            const int amount = between(unit.least / unit.step, unit.most / unit.step) * unit.step;
            QString line = QStringLiteral("- %1 ").arg(amount);
            if (!unit.name.isEmpty())
                line.append(unit.name).append(u' ');
            line.append(ingredient.name);
            // One line in eight gets the extra phrase.
            if (between(0, 7) == 0)
                line.append(u", più altro q.b.");
            text.append(line).append(LineBreak);
        }
        return capped(text);
    }

    QString preparation(int target)
    {
        QString text;
        text.reserve(target + 400);
        while (text.size() < target) {
            if (!text.isEmpty())
                text.append(between(0, 3) == 0 ? ParagraphBreak : QStringView(u" "));
            text.append(pick(Steps));
        }
        return capped(text);
    }

    // Ends the text at its last whole line or sentence that fits the field.
    static QString capped(QString text)
    {
        // Texts that fit are returned unchanged.
        if (text.size() <= FieldCapacity)
            return text;
        // The search runs backwards from index FieldCapacity - 1 and so only looks at the first
        // 5000 characters. For example, a 5200-character text whose last full stop in that range
        // is at index 4980 is cut to 4981 characters.
        const qsizetype cut = text.lastIndexOf(u'.', FieldCapacity - 1);
        // With no full stop in range, or one only at index 0, the text is cut hard at
        // FieldCapacity.
        text.truncate(cut > 0 ? cut + 1 : FieldCapacity);
        return text;
    }

    std::mt19937 m_random;
};

// --- measuring ------------------------------------------------------------------------------

struct Timing
{
    // The fastest of the runs and the middle of the sorted runs, in nanoseconds.
    qint64 bestNs;
    qint64 medianNs;
};

// Takes the vector by value so it can sort its own copy; the vector must not be empty, which holds
// because every caller adds Runs times.
Timing summary(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// The timer is started just before the call, so only the work itself is measured, not the building
// of the std::function.
qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// The runs follow each other directly, so after the first one the file is already in the page
// cache.
Timing repeated(const std::function<void()> &work)
{
    std::vector<qint64> times;
    for (int run = 0; run < Runs; ++run)
        times.push_back(timed(work));
    return summary(std::move(times));
}

// Runs of the two alternate, so a disturbance of the machine hits both alike.
std::pair<Timing, Timing> alternated(const std::function<void()> &first,
                                     const std::function<void()> &second)
{
    std::vector<qint64> firstTimes;
    std::vector<qint64> secondTimes;
    for (int run = 0; run < Runs; ++run) {
        firstTimes.push_back(timed(first));
        secondTimes.push_back(timed(second));
    }
    return {summary(std::move(firstTimes)), summary(std::move(secondTimes))};
}

double perSecond(double amount, qint64 ns)
{
    // For example, 80,000,000 bytes in 200,000,000 ns give 4e8 bytes per second, which the callers
    // divide by 1e6 to print 400 MB/s.
    return amount * 1e9 / double(ns);
}

QString number(double value, int decimals, int width)
{
    // Right-aligned within width characters, and width 0 adds no padding: number(3.14159, 1, 6)
    // gives "   3.1".
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

// --- the file and the operations --------------------------------------------------------------

struct BuildTimes
{
    // Time spent making the cards, writing them (close included) and flushing them; flushNs stays
    // 0 where there is no fsync step.
    qint64 makeNs = 0;
    qint64 writeNs = 0;
    qint64 flushNs = 0;
};

// Builds the cards one by one and writes them in one open, so memory stays flat.
BuildTimes buildArchive(const QString &path, qint64 cards)
{
    BuildTimes times;
    // A fixed seed, so every run of the benchmark builds the same cards.
    CardMaker maker(20090312);
    QElapsedTimer timer;
    {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        // Positions the archive at the record index count() before the writes, the index just past
        // the cards it already holds.
        archive.seek(archive.count());
        for (qint64 i = 0; i < cards; ++i) {
            // The timer is restarted around each of the two parts, so card generation and file
            // writing add up separately.
            timer.start();
            const TSchedaRicetta card = maker.make();
            times.makeNs += timer.nsecsElapsed();
            timer.start();
            archive.write(card.bytes());
            times.writeNs += timer.nsecsElapsed();
        }
        timer.start();
        // Closing is counted as writing, so any output still held back until the close is timed as
        // well.
        archive.close();
        times.writeNs += timer.nsecsElapsed();
    }
#ifdef Q_OS_UNIX
    // Flushed now so that write-back does not run in the middle of the measurements.
    timer.start();
    // If the file cannot be opened, the flush is skipped and flushNs holds only the time of the
    // failed open.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
    times.flushNs = timer.nsecsElapsed();
#endif
    return times;
}

qint64 plainRead(const QString &path)
{
    QFile file(path);
    // Unbuffered, so QFile adds no buffer of its own and the reads go to the operating system in
    // ChunkSize pieces.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw IoError(QStringLiteral("Impossibile aprire %1: %2").arg(path, file.errorString()));
    // Qt::Uninitialized avoids filling 4 MiB with zeros that the first read would overwrite
    // anyway.
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    qint64 total = 0;
    qint64 firstBytes = 0;
    qint64 got;
    // A return of 0 ends the loop at end of file and -1 ends it on an error; the error is reported
    // after the loop.
    while ((got = file.read(chunk.data(), ChunkSize)) > 0) {
        total += got;
        // Touches the data that was read, so the copy into chunk cannot be treated as unused.
        firstBytes += chunk.at(0);
    }
    consume(firstBytes);
    if (got < 0)
        throw IoError(QStringLiteral("Impossibile leggere %1: %2").arg(path, file.errorString()));
    file.close();
    // run() compares this with the expected archive size, so a short or longer file stops the
    // benchmark.
    return total;
}

// The archive protocol's scan: from the first card while not at the end, one card a read.
qint64 scan(const QString &path)
{
    // Opens the archive with the record size, so each read() in the loop below returns one card's
    // bytes.
    ArchiveFile archive(path, TSchedaRicetta::Size);
    archive.seek(0);
    qint64 cards = 0;
    qint64 firstBytes = 0;
    while (!archive.atEnd()) {
        const QByteArray bytes = archive.read();
        // Reads the first byte of every card, which assumes read() never returns an empty array
        // before atEnd() is true.
        firstBytes += bytes.at(0);
        ++cards;
    }
    archive.close();
    consume(firstBytes);
    // run() checks this against --cards, so a scan that stops early or reads too many cards makes
    // the benchmark fail.
    return cards;
}

// The same loop with every field of every card turned into the text a window would show.
qint64 scanAndDecode(const QString &path)
{
    ArchiveFile archive(path, TSchedaRicetta::Size);
    archive.seek(0);
    qint64 characters = 0;
    while (!archive.atEnd()) {
        const TSchedaRicetta card(archive.read());
        // Decodes every field, from 0 to FieldCount - 1, and adds up the text lengths, so no
        // conversion result goes unused.
        for (int field = 0; field < TSchedaRicetta::FieldCount; ++field)
            characters += card.text(field).size();
    }
    archive.close();
    consume(characters);
    return characters;
}

// As a save does: open, append under the lock, close, for every card.
void appendOpeningEach(const QString &path, const std::vector<QByteArray> &pool, int count)
{
    // Builds and closes a new ArchiveFile for every card, so each append pays for the open, the
    // lock and the close.
    for (int i = 0; i < count; ++i) {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        // The pool is reused in turn: with 64 cards, append 100 writes pool[36].
        archive.append(pool[i % pool.size()]);
        archive.close();
    }
}

void appendInOneOpen(const QString &path, const std::vector<QByteArray> &pool, int count)
{
    // The same appends through one ArchiveFile; the gap between the two medians is the cost of
    // opening and closing per card.
    ArchiveFile archive(path, TSchedaRicetta::Size);
    for (int i = 0; i < count; ++i)
        archive.append(pool[i % pool.size()]);
    archive.close();
}

// --- the run --------------------------------------------------------------------------------

struct Options
{
    // Defaults that apply when the option is not given; parseOptions overwrites them from the
    // parser, whose defaults are the same values.
    qint64 cards = 20000;
    int appends = 2000;
    // An empty folder makes run() use a temporary directory.
    QString folder;
    // Keeps the archive after the run; in a temporary directory it also turns off the directory's
    // removal.
    bool keep = false;
};

std::optional<Options> parseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures reading and appending recipe cards in Ricettario.pro."));
    parser.addHelpOption();
    const QCommandLineOption cards(QStringLiteral("cards"),
                                   QStringLiteral("Cards in the archive (default 20000)."),
                                   QStringLiteral("n"), QStringLiteral("20000"));
    const QCommandLineOption appends(QStringLiteral("appends"),
                                     QStringLiteral("Cards appended per run (default 2000)."),
                                     QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Folder for the archive instead of a temporary one."),
        QStringLiteral("path"));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Leave the archive file in place."));
    parser.addOptions({cards, appends, folder, keep});
    // QCommandLineParser::process exits the program by itself on --help or on an unknown option.
    parser.process(app);

    Options options;
    bool cardsOk = false;
    bool appendsOk = false;
    options.cards = parser.value(cards).toLongLong(&cardsOk);
    options.appends = parser.value(appends).toInt(&appendsOk);
    options.folder = parser.value(folder);
    options.keep = parser.isSet(keep);
    // A value that is not a number, zero or negative gives nullopt, and main turns that into exit
    // code 2.
    if (!cardsOk || options.cards < 1 || !appendsOk || options.appends < 1) {
        QTextStream(stderr) << "--cards and --appends take a positive number.\n";
        return std::nullopt;
    }
    return options;
}

void printReads(QTextStream &out, qint64 bytes, qint64 cards, const QString &label,
                const Timing &timing, bool withCards)
{
    // Columns: MB/s and milliseconds for the best run, then the same for the median run, and cards
    // per second when withCards is set.
    out << label.leftJustified(34) << number(perSecond(bytes, timing.bestNs) / 1e6, 0, 8)
        << number(timing.bestNs / 1e6, 1, 9)
        << number(perSecond(bytes, timing.medianNs) / 1e6, 0, 9)
        << number(timing.medianNs / 1e6, 1, 9);
    if (withCards)
        out << number(perSecond(cards, timing.bestNs), 0, 11)
            << number(perSecond(cards, timing.medianNs), 0, 11);
    out << '\n';
}

void printAppends(QTextStream &out, int count, const QString &label, const Timing &timing)
{
    // Appends per second, then microseconds per card (ns / 1e3 / count), first for the best run
    // and then for the median run.
    out << label.leftJustified(34) << number(perSecond(count, timing.bestNs), 0, 10)
        << number(timing.bestNs / 1e3 / count, 1, 10)
        << number(perSecond(count, timing.medianNs), 0, 10)
        << number(timing.medianNs / 1e3 / count, 1, 10) << '\n';
}

int run(const Options &options)
{
    QTextStream out(stdout);
    // The QTemporaryDir is created only when no folder is given; it is destroyed when run()
    // returns and removes its directory unless --keep turned that off.
    std::optional<QTemporaryDir> temporary;
    QString folder = options.folder;
    if (folder.isEmpty()) {
        temporary.emplace();
        if (!temporary->isValid())
            throw IoError(QStringLiteral("Impossibile creare una cartella temporanea."));
        temporary->setAutoRemove(!options.keep);
        folder = temporary->path();
    } else if (!QDir().mkpath(folder)) {
        throw IoError(QStringLiteral("Impossibile creare la cartella %1.").arg(folder));
    }
    const QString path =
        QDir(folder).filePath(TSchedaRicetta::recordFormat().archiveName.toString());
    // Never write into somebody's archive.
    if (QFileInfo::exists(path))
        throw IoError(QStringLiteral("%1 esiste già: scegliere un'altra cartella.").arg(path));

    // The expected file size, since cards are stored one after another with no header: 20000 cards
    // give 20000 * Size bytes.
    const qint64 bytes = options.cards * TSchedaRicetta::Size;
    out << "Recipe archive benchmark (MB = 10^6 bytes; " << Runs << " runs each, best and median)\n"
        << "  file    " << QDir::toNativeSeparators(path) << '\n'
        << "  cards   " << options.cards << " x " << TSchedaRicetta::Size
        << " bytes = " << number(bytes / 1e6, 1, 0) << " MB\n";
    out.flush();

    const BuildTimes build = buildArchive(path, options.cards);
    out << "  build   making cards " << number(build.makeNs / 1e9, 2, 0) << " s ("
        << number(perSecond(options.cards, build.makeNs), 0, 0) << " cards/s), writing "
        << number(build.writeNs / 1e9, 2, 0) << " s ("
        << number(perSecond(bytes, build.writeNs) / 1e6, 0, 0) << " MB/s), flush to disk "
        << number(build.flushNs / 1e9, 2, 0) << " s\n\n";
    out.flush();

    // One read first, so that the three measurements all start from the page cache.
    if (plainRead(path) != bytes)
        throw IoError(QStringLiteral("%1 non ha la dimensione attesa.").arg(path));

    // The lambdas write into these by reference, so after repeated() they hold the results of the
    // last run.
    qint64 scanned = 0;
    qint64 characters = 0;
    const Timing plain = repeated([&] { consume(plainRead(path)); });
    const Timing protocol = repeated([&] { scanned = scan(path); });
    const Timing decoded = repeated([&] { characters = scanAndDecode(path); });
    // Only the scan's count is checked here; the plain read was checked against the size before
    // the timing.
    if (scanned != options.cards)
        throw IoError(QStringLiteral("La scansione ha letto %1 schede invece di %2.")
                          .arg(scanned)
                          .arg(options.cards));

    out << "Sequential read from cache             best              median            "
           "cards/s\n"
        << "                                      MB/s       ms     MB/s       ms       best"
           "     median\n";
    printReads(out, bytes, options.cards, QStringLiteral("(a) QFile, 4 MiB chunks"), plain, false);
    printReads(out, bytes, options.cards, QStringLiteral("(b) archive scan"), protocol, true);
    printReads(out, bytes, options.cards, QStringLiteral("(c) scan + decode 21 fields"), decoded,
               true);
    // The share of (c) not spent in the plain scan: with (b) at 40 ms and (c) at 100 ms, 1 - 0.4 =
    // 0.6, printed as 60%.
    const double decodeShare = 1.0 - double(protocol.bestNs) / double(decoded.bestNs);
    out << "    decoded " << characters << " characters; decoding is "
        << number(decodeShare * 100, 0, 0) << "% of (c), (c) is "
        << number(double(decoded.bestNs) / double(plain.bestNs), 1, 0) << "x the time of (a)\n\n";
    out.flush();

    std::vector<QByteArray> pool;
    // A second seed, so the appended cards differ from the ones that built the archive; they are
    // all encoded before the timing starts.
    CardMaker maker(19820704);
    for (int i = 0; i < AppendPoolSize; ++i)
        pool.push_back(maker.make().bytes());
    // Each of the two is called Runs times, alternating, and every call appends options.appends
    // cards to the same archive.
    const auto [eachOpen, oneOpen] =
        alternated([&] { appendOpeningEach(path, pool, options.appends); },
                   [&] { appendInOneOpen(path, pool, options.appends); });
    // Both variants append in all their runs: with the defaults, 20000 + 2 * 3 * 2000 = 32000
    // cards.
    const qint64 expected = options.cards + 2LL * Runs * options.appends;
    // Opened in ReadExisting mode only to count the cards; the temporary object is destroyed right
    // after count().
    const qint64 total =
        ArchiveFile(path, TSchedaRicetta::Size, ArchiveFile::Mode::ReadExisting).count();
    if (total != expected)
        throw IoError(
            QStringLiteral("L'archivio ha %1 schede invece di %2.").arg(total).arg(expected));

    out << QStringLiteral("Locked appends, %1 cards per run").arg(options.appends).leftJustified(40)
        << "best                median\n"
        << QString(35, u' ') << "appends/s   us each appends/s   us each\n";
    printAppends(out, options.appends, QStringLiteral("open, append, close per card"), eachOpen);
    printAppends(out, options.appends, QStringLiteral("one open for all the cards"), oneOpen);
    // Microseconds per card: medians of 300 ms and 100 ms over 2000 appends give 2e8 ns / 1e3 /
    // 2000 = 100 µs.
    const double openCost = (eachOpen.medianNs - oneOpen.medianNs) / 1e3 / options.appends;
    // Zero or less when the per-card open is not measurably slower than the single open.
    if (openCost > 0)
        out << "    open and close add about " << number(openCost, 1, 0) << " us to a save";
    else
        out << "    open and close cost less than the noise of the appends";
    out << " (medians); the archive now holds " << total << " cards\n";

    // With --keep the file stays in either kind of folder; otherwise a folder given by the user
    // loses only the archive, and a temporary folder goes with its QTemporaryDir.
    if (options.keep) {
        out << "\nKept " << QDir::toNativeSeparators(path) << '\n';
    } else if (!options.folder.isEmpty()) {
        QFile::remove(path);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zafferina-bench"));
    const std::optional<Options> options = parseOptions(app);
    // Bad options give exit code 2, an IoError from run() gives 1, and success gives 0.
    if (!options)
        return 2;
    try {
        return run(*options);
    } catch (const IoError &error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
}
