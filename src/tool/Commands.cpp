/*
 * Implements the dump and import commands on top of a RecordFormat. dumpArchive streams every
 * counted card as a JSON array, building each object with CardKeys and appendCard, and writing the
 * output in chunks of about 64 KiB. importArchive reads its input up to a size bound, parses it,
 * and runs cardFromJson over every element to collect problems and warnings. It refuses the whole
 * input if any problem turns up. Only then does it run cardFromJson again, to build each record
 * and append it. Errors go to standard error, and both commands return Success or Failure.
 */
#include "tool/Commands.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/TextRules.h"
#include "core/files/FileKind.h"
#include "core/search/ArchiveScan.h"
#include "tool/ArchiveKind.h"
#include "tool/Console.h"
#include "tool/Json.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace Commands {

namespace {

// The JSON key for the card number. Import accepts it beside the field names but never reads it:
// the archive decides where each card goes.
constexpr QStringView NumberKey = u"numero";
// The largest input that import reads: far above any real archive of cards.
constexpr qint64 MaxInputBytes = qint64(1) << 30;
// Beyond this, a list of problems says how many more there are instead of listing them.
constexpr qsizetype MaxListedProblems = 20;

void printList(const QStringList &lines)
{
    // Prints at most MaxListedProblems lines. With 25 problems, 20 appear, followed by a line
    // saying there are 5 more.
    for (qsizetype i = 0; i < qMin(lines.size(), MaxListedProblems); ++i)
        Console::err(QStringLiteral("  ") + lines[i]);
    if (lines.size() > MaxListedProblems)
        Console::err(
            QStringLiteral("... e altre %1 segnalazioni.").arg(lines.size() - MaxListedProblems));
}

// ------------------------------------------------------------------------------------ dump

// The members of a card in JSON: its number, then its fields in record order.
struct CardKeys
{
    explicit CardKeys(const RecordFormat &format)
    {
        // One key per field, in the format's order, so keys.fields[i] names field i as appendCard
        // expects.
        for (const FieldSpec &field : format.fields)
            fields.emplace_back(field.name);
    }

    Json::Key number{NumberKey};
    std::vector<Json::Key> fields;
};

void appendCard(QByteArray &out, const CardKeys &keys, const RecordView &card, qint64 number)
{
    const RecordFormat &format = card.format();
    // Indents the object one level inside the top-level array that dumpArchive writes.
    Json::appendIndent(out, 1);
    Json::ObjectWriter object(out, 1);
    object.addNumber(keys.number, number);
    for (int i = 0; i < int(format.fields.size()); ++i) {
        // The flag field is written as a JSON boolean, and every other field as trimmed text.
        if (i == format.flagField)
            object.addFlag(keys.fields[size_t(i)], card.flag());
        else
            object.addText(keys.fields[size_t(i)], card.trimmedField(i));
    }
    object.finish();
}

// ---------------------------------------------------------------------------------- import

QString describeType(const QJsonValue &value)
{
    // Names the JSON type in the Italian phrasing used by validation messages. Undefined falls
    // through to the text after the switch.
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("un valore logico");
    case QJsonValue::Double:
        return QStringLiteral("un numero");
    case QJsonValue::String:
        return QStringLiteral("un testo");
    case QJsonValue::Array:
        return QStringLiteral("un array");
    case QJsonValue::Object:
        return QStringLiteral("un oggetto");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("un valore non definito");
}

QString describeParseError(QJsonParseError::ParseError error)
{
    // Turns Qt's parse error codes into Italian text. NoError and any code not listed fall through
    // to the generic message.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("un oggetto non è chiuso da '}'");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("manca ':' dopo il nome di una chiave");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("un array non è chiuso da ']'");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("manca ',' tra due valori");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valore non valido");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("il testo finisce nel mezzo di un numero");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("numero non valido");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("sequenza di escape non valida");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("testo non codificato in UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("un testo non è chiuso dalle virgolette");
    case QJsonParseError::MissingObject:
        return QStringLiteral("manca un oggetto");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("annidamento troppo profondo");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("documento troppo grande");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("altro contenuto dopo la fine del documento");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("errore sconosciuto");
}

// Where a byte offset of the input lies, as the user's editor shows it.
QString lineAndColumn(const QByteArray &content, qsizetype offset)
{
    // The offset is clamped to the content size, so an offset past the end counts every line of
    // the content.
    const QByteArrayView before = QByteArrayView(content).first(qBound(0, offset, content.size()));
    const qsizetype lastBreak = before.lastIndexOf('\n');
    // Lines count from 1 and columns from 1 after the last line break. For "ab\ncd" and offset 4,
    // lastBreak is 2, giving row 2, column 2. With no break, lastBreak is -1, so offset 0 is
    // column 1.
    return QStringLiteral("riga %1, colonna %2")
        .arg(before.count('\n') + 1)
        .arg(offset - lastBreak);
}

struct Input
{
    QByteArray content;
    QString name; // for messages
};

std::optional<Input> readInput(const QString &file)
{
    QFile in;
    Input input;
    // The file name "-" reads standard input instead of a file.
    if (file == u"-") {
        input.name = QStringLiteral("(ingresso standard)");
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            Console::err(QStringLiteral("Errore: impossibile leggere l'ingresso standard: %1")
                             .arg(in.errorString()));
            return std::nullopt;
        }
    } else {
        input.name = file;
        in.setFileName(file);
        if (!in.open(QIODevice::ReadOnly)) {
            Console::err(QStringLiteral("Errore: impossibile leggere il file %1: %2")
                             .arg(file, in.errorString()));
            return std::nullopt;
        }
    }
    // Read in pieces up to a bound that no archive of cards reaches, so that an endless input
    // (a device, a pipe that never ends) stops with a message instead of exhausting memory.
    constexpr qint64 Chunk = 16 * 1024 * 1024;
    // The loop keeps reading while the content is at most MaxInputBytes, so it can read one chunk
    // past the bound. The size check below then refuses the input.
    while (input.content.size() <= MaxInputBytes) {
        const QByteArray piece = in.read(Chunk);
        // An empty piece means end of input or a read error. The error check below tells the two
        // apart.
        if (piece.isEmpty())
            break;
        input.content += piece;
    }
    // A failed read refuses the input, even if part of it was already read.
    if (in.error() != QFileDevice::NoError) {
        Console::err(
            QStringLiteral("Errore: impossibile leggere %1: %2").arg(input.name, in.errorString()));
        return std::nullopt;
    }
    // Content of exactly MaxInputBytes is still accepted. Only more than that is refused.
    if (input.content.size() > MaxInputBytes) {
        Console::err(QStringLiteral("Errore: %1 supera 1 GB, più di qualsiasi archivio di schede: "
                                    "forse non è un file JSON o non finisce mai.")
                         .arg(input.name));
        return std::nullopt;
    }
    return input;
}

// What the input asks for, checked whole before anything is written.
struct Validation
{
    QStringList problems; // any of these refuses the whole input
    QStringList warnings; // texts that the archive stores changed, as a save would
};

// The card that a save would store for element `position` (from 1) of the input: a fresh
// zeroed record, every text field set in table order, then the flag. Problems found on the
// way go to `validation`; the card is then meaningless.
Record cardFromJson(const RecordFormat &format, const QJsonValue &value, qsizetype position,
                    Validation &validation)
{
    Record card(format);
    if (!value.isObject()) {
        validation.problems << QStringLiteral("Elemento %1: serve un oggetto, non %2.")
                                   .arg(position)
                                   .arg(describeType(value));
        return card;
    }
    const QJsonObject object = value.toObject();
    // Every key is checked, so a misspelled field name refuses the input instead of being silently
    // ignored.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != NumberKey && format.fieldIndex(it.key()) < 0)
            validation.problems << QStringLiteral("Elemento %1: chiave \"%2\" sconosciuta.")
                                       .arg(position)
                                       .arg(it.key());
    }
    for (int i = 0; i < int(format.fields.size()); ++i) {
        if (i == format.flagField)
            continue;
        const QString key = format.fields[i].name.toString();
        const QJsonValue field = object.value(key);
        // A missing key stores an empty text.
        if (field.isUndefined()) {
            card.setText(i, {});
            continue;
        }
        // A value that is not text is recorded as a problem, and the field is left unset.
        if (!field.isString()) {
            validation.problems << QStringLiteral(
                                       "Elemento %1, chiave \"%2\": serve un testo, non %3.")
                                       .arg(position)
                                       .arg(key, describeType(field));
            continue;
        }
        const QString text = field.toString();
        card.setText(i, text);
        // setText may shorten or change the text as the archive stores it. Comparing what the card
        // gives back with the trimmed input warns only when the stored text really differs, not
        // about spaces at either end.
        if (card.text(i) != TextRules::trim(text))
            validation.warnings
                << QStringLiteral("Elemento %1, chiave \"%2\".").arg(position).arg(key);
    }
    const QString flagKey = format.fields[format.flagField].name.toString();
    const QJsonValue flag = object.value(flagKey);
    // The flag may be true, false, null or absent. Null and absent both store false through
    // toBool(false).
    if (!flag.isUndefined() && !flag.isNull() && !flag.isBool())
        validation.problems << QStringLiteral("Elemento %1, chiave \"%2\": serve true, false o "
                                              "null, non %3.")
                                   .arg(position)
                                   .arg(flagKey, describeType(flag));
    card.setFlag(flag.toBool(false));
    return card;
}

} // namespace

int dumpArchive(const QString &folder, const ArchiveKind &kind)
{
    const RecordFormat &format = kind.format();
    const QString path = kind.path(folder);
    // A fresh installation has no archive yet: it holds no cards, and dumping creates nothing.
    // A link that leads nowhere is no missing archive: opening it says what is wrong.
    if (FileKind::of(path).kind == FileKind::Kind::Missing) {
        // A missing archive dumps as an empty array and succeeds.
        Console::write("[]\n");
        return Console::flushOut() ? Success : Failure;
    }
    try {
        // Counted once: a trailing partial record is left out, as the program does.
        QByteArray chunk;
        bool any = false;
        // The output takes the form "[\n{...},\n{...}\n]\n", or "[]\n" when no card is counted.
        Console::write("[");
        ArchiveScan::Options options;
        options.mode = ArchiveFile::Mode::ReadExisting;
        options.countedOnce = true;
        const CardKeys keys(format);
        ArchiveScan::forEach(
            path, format,
            [&](const RecordView &card, qint64 number) {
                chunk += any ? ",\n" : "\n";
                any = true;
                appendCard(chunk, keys, card, number);
                // Cards are gathered into a buffer of about 64 KiB before each write, so a large
                // archive goes out in few calls.
                if (chunk.size() >= 64 * 1024) {
                    Console::write(chunk);
                    chunk.resize(0); // keeps the buffer for the next cards
                }
            },
            options);
        chunk += any ? "\n]\n" : "]\n";
        Console::write(chunk);
    } catch (const IoError &error) {
        // Part of the array may already be on standard output when a read error ends the dump.
        Console::err(QStringLiteral("Errore: %1").arg(error.message()));
        return Failure;
    }
    if (!Console::flushOut()) {
        Console::err(QStringLiteral("Errore: impossibile scrivere sull'uscita standard."));
        return Failure;
    }
    return Success;
}

int importArchive(const QString &folder, const ArchiveKind &kind, const QString &file)
{
    const std::optional<Input> input = readInput(file);
    if (!input)
        return Failure;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input->content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        Console::err(QStringLiteral("Errore: %1 non contiene JSON valido (%2): %3.")
                         .arg(input->name, lineAndColumn(input->content, parseError.offset),
                              describeParseError(parseError.error)));
        Console::err(QStringLiteral("Nessuna scheda importata."));
        return Failure;
    }
    // Only a top-level array is accepted. An object holding a single card is refused.
    if (!document.isArray()) {
        Console::err(
            QStringLiteral("Errore: %1 deve contenere un array JSON di schede.").arg(input->name));
        Console::err(QStringLiteral("Nessuna scheda importata."));
        return Failure;
    }

    const RecordFormat &format = kind.format();
    const QJsonArray cards = document.array();
    Validation validation;
    // The first pass only validates. The cards it builds are thrown away, so nothing is written if
    // any element has a problem.
    for (qsizetype i = 0; i < cards.size(); ++i)
        cardFromJson(format, cards[i], i + 1, validation);
    if (!validation.problems.isEmpty()) {
        Console::err(QStringLiteral("Errore: %1 non può essere importato:").arg(input->name));
        printList(validation.problems);
        Console::err(QStringLiteral("Nessuna scheda importata."));
        return Failure;
    }
    // Warnings do not stop the import. They are listed once, before any card is written.
    if (!validation.warnings.isEmpty()) {
        Console::err(QStringLiteral("Attenzione: questi testi saranno salvati modificati, come "
                                    "farebbe il programma (troppo lunghi o con caratteri non "
                                    "ammessi):"));
        printList(validation.warnings);
    }

    qint64 written = 0;
    try {
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // The second pass rebuilds each card from the same element. validation is passed only
            // because cardFromJson needs it, and nothing here reads it afterwards.
            const Record card = cardFromJson(format, cards[i], i + 1, validation);
            // Opened and closed for each card, as a save does, so that copies of the program
            // saving meanwhile get cards of their own between ours.
            ArchiveFile archive(kind.path(folder), format.size);
            // The number printed for each card is index + 1, one line per card, in input order.
            const qint64 index = archive.append(card.bytes());
            ++written;
            Console::out(QString::number(index + 1));
            archive.close();
        }
    } catch (const IoError &error) {
        Console::err(QStringLiteral("Errore: %1").arg(error.message()));
        // Cards already appended stay in the archive. The message says how many of the total were
        // written.
        Console::err(QStringLiteral("Schede importate: %1 di %2.").arg(written).arg(cards.size()));
        return Failure;
    }
    // The printed card numbers are the record of what was imported, so a failure to flush them is
    // reported as a failure.
    if (!Console::flushOut()) {
        Console::err(QStringLiteral("Errore: impossibile scrivere sull'uscita standard; "
                                    "schede importate: %1.")
                         .arg(written));
        return Failure;
    }
    return Success;
}

} // namespace Commands
