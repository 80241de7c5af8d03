/*
 * Tests the archive core: Windows-1252 conversion and the A–Z text rules, the fixed byte layouts
 * of recipe cards (NUL-terminated fields) and menu cards (length-prefixed fields), and ArchiveFile
 * with its record counting, in-place updates, journal recovery, lock waiting, trailing partial
 * records and concurrent appends. It also covers JPEG photo files, the hex password scramble, INI
 * editing that keeps the rest of the file, the password store built on both, and
 * locale-independent formats. sampleRecipe and latin1Text produce deterministic content, and
 * fileBytes and writeFile compare whole files. Tests of refused access loosen directory
 * permissions, perform the refused operation inside an Unprivileged scope, then give the owner
 * write access back before checking.
 */
#include "core/access/Crypt.h"
#include "core/access/IniFile.h"
#include "core/access/PasswordStore.h"
#include "core/archive/ArchiveFile.h"
#include "core/archive/Cp1252.h"
#include "core/archive/Formats.h"
#include "core/archive/IoError.h"
#include "core/archive/PhotoFile.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"
#include "support/Files.h"
#include "support/LockHolder.h"
#include "support/Unprivileged.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A recipe card whose every field holds a text of its own, named after the field.
TSchedaRicetta sampleRecipe(int number)
{
    // Field f of card n holds "f n", so card 7's field 0, Nome, reads "0 7". The flag field is set
    // through setFlag instead, flagged for even numbers only.
    TSchedaRicetta card;
    for (int f = 0; f < TSchedaRicetta::FieldCount; ++f) {
        if (f != TSchedaRicetta::Segnalata)
            card.setText(f, QStringLiteral("%1 %2").arg(f).arg(number));
    }
    card.setFlag(number % 2 == 0);
    return card;
}

// Steps through the 45-character alphabet (26 letters, 10 digits, a blank, 8 accented letters) by
// 7 from seed. Since 7 and 45 share no factor, every character comes up. With seed 3 the text
// starts "DKR". Every character is in Latin-1, one byte each in Windows-1252.
QString latin1Text(int length, int seed)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ÀÈÉÌÒÙÇÑ");
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet[(i * 7 + seed) % alphabet.size()];
    return text;
}

} // namespace

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    void cp1252_everyByteSurvivesDecodeAndEncode();
    void cp1252_characters_data();
    void cp1252_characters();
    void textRules_data();
    void textRules();

    void recipe_fieldsLieAtTheirOffsets();
    void recipe_conversions_data();
    void recipe_conversions();
    void recipe_fieldWithoutNulReadsToItsWidth();
    void recipe_flag_data();
    void recipe_flag();
    void menu_fieldsLieAtTheirOffsets();
    void menu_conversions_data();
    void menu_conversions();
    void menu_lengthAboveCapacityStaysInsideTheField();
    void menu_flagBytes();

    void archive_createdEmptyWhenMissing();
    void archive_appendAndReadBack();
    void archive_updateTouchesOnlyItsRecord();
    void archive_interruptedUpdateFinishedOnlyOverItsOwnCard_data();
    void archive_interruptedUpdateFinishedOnlyOverItsOwnCard();
    void archive_appendAfterPartialRecord();
    void archive_appendWaitsForALockABoundedTime_data();
    void archive_appendWaitsForALockABoundedTime();
    void archive_seekBeyondEndFails();
    void archive_readExistingCreatesNothing();
    void archive_refusedOpenLeavesFileAlone_data();
    void archive_refusedOpenLeavesFileAlone();
    void archive_twoProcessesAppendingKeepEveryCard();

    void photo_savedAsJpegAndLoaded();
    void photo_failuresFallBack();

    void crypt_knownStoredForm();
    void crypt_roundTrip_data();
    void crypt_roundTrip();
    void crypt_reading_data();
    void crypt_reading();
    void crypt_sharedPrefix();

    void ini_writeKeepsEverythingElse_data();
    void ini_writeKeepsEverythingElse();
    void ini_readsCaseInsensitively();

    void store_shippedStoreHoldsTheInitialPassword();
    void store_matches_data();
    void store_matches();
    void store_missingOrDamaged();
    void store_changeThenMatch();
    void store_writeFailureKeepsPreviousValue();
    void store_storable_data();
    void store_storable();

    void formats_ignoreTheSystemLocale();
};

// --- Windows-1252 and text rules ------------------------------------------------------------

void TestCore::cp1252_everyByteSurvivesDecodeAndEncode()
{
    // Every byte value from 0 to 255 must decode to its own character and encode back unchanged.
    // The size check of 256 rules out any byte being dropped or merged.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString decoded = Cp1252::decode(all);
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(Cp1252::encode(decoded), all);
}

void TestCore::cp1252_characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Caffè") << QStringLiteral("Caffè") << QByteArray("Caff\xE8");
    QTest::newRow("euro") << QStringLiteral("€ 12,50") << QByteArray("\x80 12,50");
    QTest::newRow("quotes and dashes")
        << QStringLiteral("“Sì” – œ") << QByteArray("\x93S\xEC\x94 \x96 \x9C");
    // Characters outside Windows-1252 become one '?' each. The emoji, two UTF-16 units, still
    // yields a single '?'.
    QTest::newRow("greek letter") << QStringLiteral("αβ") << QByteArray("??");
    QTest::newRow("emoji is one character") << QStringLiteral("a🍝b") << QByteArray("a?b");
    QTest::newRow("cyrillic") << QStringLiteral("Борщ") << QByteArray("????");
}

void TestCore::cp1252_characters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
    // A '?' that stands for a replaced character cannot decode back to the original, so only rows
    // without one are checked in both directions.
    if (!bytes.contains('?'))
        QCOMPARE(Cp1252::decode(bytes), text);
}

void TestCore::textRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    // trim strips codes up to 32 from both ends, which here includes the control character 1.
    // lowerAZ and upperAZ change only the letters A–Z and leave the blanks and breaks in place.
    QTest::newRow("blanks and breaks")
        << QStringLiteral("\r\n\t Pasta \x01") << QStringLiteral("Pasta")
        << QStringLiteral("\r\n\t pasta \x01") << QStringLiteral("\r\n\t PASTA \x01");
    // A no-break space (code 160) is above 32: it stays, unlike with QString::trimmed().
    QTest::newRow("no-break space stays")
        << QStringLiteral("\u00A0Sì\u00A0") << QStringLiteral("\u00A0Sì\u00A0")
        << QStringLiteral("\u00A0sì\u00A0") << QStringLiteral("\u00A0Sì\u00A0");
    // Accented letters are outside A–Z, so upperAZ leaves "ì" lower case and lowerAZ leaves "À"
    // upper case.
    QTest::newRow("accents keep their case")
        << QStringLiteral("Àrancìni") << QStringLiteral("Àrancìni") << QStringLiteral("Àrancìni")
        << QStringLiteral("ÀRANCìNI");
    // A text made only of blanks trims to an empty QString, while the case functions return it
    // unchanged.
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QString() << QStringLiteral(" \t ")
                                 << QStringLiteral(" \t ");
}

void TestCore::textRules()
{
    QFETCH(QString, text);
    QTEST(TextRules::trim(text), "trimmed");
    QTEST(TextRules::lowerAZ(text), "lower");
    QTEST(TextRules::upperAZ(text), "upper");
}

// --- records ---------------------------------------------------------------------------------

void TestCore::recipe_fieldsLieAtTheirOffsets()
{
    // Offsets and widths as stored by every copy of the program, written out independently.
    const QList<QPair<int, int>> layout = {
        {0, 121},     {121, 51},    {172, 51},    {223, 51},    {274, 51},    {325, 31},
        {356, 31},    {387, 5001},  {5388, 5001}, {10389, 251}, {10640, 16},  {10656, 51},
        {10707, 251}, {10958, 251}, {11209, 3},   {11212, 251}, {11463, 251}, {11714, 251},
        {11965, 251}, {12216, 251}, {12467, 251}};
    // The record is 12718 bytes, the last field's offset 12467 plus its width 251.
    const TSchedaRicetta card = sampleRecipe(7);
    QCOMPARE(card.bytes().size(), 12718);
    for (int f = 0; f < TSchedaRicetta::FieldCount; ++f) {
        // Card 7 is odd, so its flag field holds "No". Every other field holds "f 7", and each
        // text must be followed by a NUL at the field's offset.
        const QByteArray text = f == TSchedaRicetta::Segnalata
                                    ? QByteArray("No")
                                    : QStringLiteral("%1 7").arg(f).toLatin1();
        const QByteArray expected = text + '\0';
        QCOMPARE(card.bytes().mid(layout[f].first, expected.size()), expected);
        QCOMPARE(card.text(f), QString::fromLatin1(text));
        QCOMPARE(TSchedaRicetta::recordFormat().fields[f].width, layout[f].second);
    }
    // A fresh record from the same texts is byte for byte the same.
    QCOMPARE(TSchedaRicetta(card.bytes()).bytes(), sampleRecipe(7).bytes());
}

void TestCore::recipe_conversions_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("readBack");
    // Each width includes the terminating NUL: Nome's 121 bytes hold 120 characters and the
    // 5001-byte memo holds 5000. Longer input is cut to that capacity.
    QTest::newRow("Caffè, one byte a letter")
        << int(TSchedaRicetta::Nome) << QStringLiteral("Caffè") << QByteArray("Caff\xE8\0", 6)
        << QStringLiteral("Caffè");
    // A recipe field stores blanks as typed, and the reader trims them, so the stored bytes and
    // the text read back differ.
    QTest::newRow("blanks kept, trimmed on reading")
        << int(TSchedaRicetta::Portata) << QStringLiteral("  Primo\t")
        << QByteArray("  Primo\t\0", 9) << QStringLiteral("Primo");
    QTest::newRow("euro and greek") << int(TSchedaRicetta::Prezzo) << QStringLiteral("€ 5 π")
                                    << QByteArray("\x80 5 ?\0", 6) << QStringLiteral("€ 5 ?");
    const QString longMemo = latin1Text(6000, 3);
    QTest::newRow("6000-character memo keeps 5000")
        << int(TSchedaRicetta::Ingredienti) << longMemo
        << Cp1252::encode(longMemo.left(5000)) + '\0' << TextRules::trim(longMemo.left(5000));
    QTest::newRow("name cut at 120") << int(TSchedaRicetta::Nome) << QString(130, u'x')
                                     << QByteArray(120, 'x') + '\0' << QString(120, u'x');
}

void TestCore::recipe_conversions()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    TSchedaRicetta card;
    card.setText(field, typed);
    const int offset = TSchedaRicetta::recordFormat().fields[field].offset;
    // Compares only the field's leading bytes, up to and including its NUL, at the offset the
    // record format gives for that field.
    QCOMPARE(card.bytes().mid(offset, stored.size()), stored);
    QTEST(card.text(field), "readBack");
}

void TestCore::recipe_fieldWithoutNulReadsToItsWidth()
{
    // An all-zero record, so every field reads empty and keeps a NUL. Then Tempo, 31 bytes at
    // offset 325, is filled with no room left for its NUL.
    QByteArray bytes(TSchedaRicetta::Size, '\0');
    bytes.replace(325, 31, QByteArray(31, 'T')); // Tempo, its NUL overwritten
    const TSchedaRicetta card(bytes);
    // Without a NUL the reader takes the whole width and reports the field as damaged. Its
    // neighbours are unaffected.
    QCOMPARE(card.text(TSchedaRicetta::Tempo), QString(31, u'T'));
    QVERIFY(card.isFieldDamaged(TSchedaRicetta::Tempo));
    QVERIFY(!card.isFieldDamaged(TSchedaRicetta::Calorie));

    // Bytes after a NUL are the tail of an older text: readers stop at the NUL.
    bytes.replace(0, 8, QByteArray("Pane\0ro\0", 8));
    QCOMPARE(TSchedaRicetta(bytes).text(TSchedaRicetta::Nome), QStringLiteral("Pane"));
}

void TestCore::recipe_flag_data()
{
    // Samples for the 3-byte flag field at offset 11209. Only "Sì", possibly after a leading
    // blank, and "No" are recognised. Lower-case "si" and an empty field give no value at all.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected"); // 1 flagged, 0 not, -1 neither
    QTest::newRow("Sì") << QByteArray("S\xEC\0", 3) << 1;
    QTest::newRow("No") << QByteArray("No\0", 3) << 0;
    QTest::newRow("Sì with blank") << QByteArray(" S\xEC", 3) << 1;
    QTest::newRow("empty") << QByteArray("\0\0\0", 3) << -1;
    QTest::newRow("lower case si") << QByteArray("si\0", 3) << -1;
}

void TestCore::recipe_flag()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    QByteArray bytes(TSchedaRicetta::Size, '\0');
    bytes.replace(11209, 3, stored);
    const std::optional<bool> flag = TSchedaRicetta(bytes).flag();
    QCOMPARE(flag.has_value() ? int(*flag) : -1, expected);

    // Writing the flag always stores one of the two exact byte forms, with the NUL where there is
    // room for one.
    TSchedaRicetta card;
    card.setFlag(true);
    QCOMPARE(card.bytes().mid(11209, 3), QByteArray("S\xEC\0", 3));
    card.setFlag(false);
    QCOMPARE(card.bytes().mid(11209, 3), QByteArray("No\0", 3));
}

void TestCore::menu_fieldsLieAtTheirOffsets()
{
    // Expected offsets of the ten menu rows: names are 121 bytes apart, descriptions 251 bytes
    // apart and prices 16 bytes apart.
    const QList<int> names = {439, 560, 681, 802, 923, 1044, 1165, 1286, 1407, 1528};
    const QList<int> descriptions = {1649, 1900, 2151, 2402, 2653, 2904, 3155, 3406, 3657, 3908};
    const QList<int> prices = {4159, 4175, 4191, 4207, 4223, 4239, 4255, 4271, 4287, 4303};
    TSchedaMenu card;
    card.setText(TSchedaMenu::Titolo, QStringLiteral("Menu di Natale"));
    card.setText(TSchedaMenu::Stagione, QStringLiteral("Inverno"));
    card.setText(TSchedaMenu::Coperto, QStringLiteral("2,50"));
    card.setText(TSchedaMenu::Avvertenze, QStringLiteral("Avv"));
    for (int row = 1; row <= 10; ++row) {
        card.setText(TSchedaMenu::nome(row), QStringLiteral("N%1").arg(row));
        card.setText(TSchedaMenu::descrizione(row), QStringLiteral("D%1").arg(row));
        card.setText(TSchedaMenu::prezzo(row), QStringLiteral("P%1").arg(row));
    }
    card.setText(TSchedaMenu::Allergeni, QStringLiteral("All"));
    card.setText(TSchedaMenu::Note, QStringLiteral("Fine"));
    card.setFlag(true);

    const QByteArray &b = card.bytes();
    // Each menu field is a length byte followed by that many bytes of text, with no NUL. "Menu di
    // Natale" has 14 characters, so it is stored as byte 14 and then the text. The record is 4824
    // bytes.
    QCOMPARE(b.size(), 4824);
    QCOMPARE(b.mid(0, 15), QByteArray("\x0EMenu di Natale"));
    QCOMPARE(b.mid(121, 8), QByteArray("\x07Inverno"));
    QCOMPARE(b.mid(172, 5), QByteArray("\x04"
                                       "2,50"));
    QCOMPARE(b.mid(188, 4), QByteArray("\x03"
                                       "Avv"));
    for (int row = 1; row <= 10; ++row) {
        const QByteArray digits = QByteArray::number(row);
        // The length counts the letter plus the row's digits: row 10 gives "N10" and length 3.
        const char length = char(1 + digits.size());
        QCOMPARE(b.mid(names[row - 1], 1 + length), length + ('N' + digits));
        QCOMPARE(b.mid(descriptions[row - 1], 1 + length), length + ('D' + digits));
        QCOMPARE(b.mid(prices[row - 1], 1 + length), length + ('P' + digits));
        QCOMPARE(card.text(TSchedaMenu::prezzo(row)), QStringLiteral("P%1").arg(row));
    }
    QCOMPARE(b.mid(4319, 4), QByteArray("\x03"
                                        "All"));
    QCOMPARE(b.mid(4570, 5), QByteArray("\x04"
                                        "Fine"));
    // The flag field at 4821 holds length 2 and then "Sì" in Windows-1252, filling the record's
    // last three bytes.
    QCOMPARE(b.mid(4821, 3), QByteArray("\x02S\xEC"));
}

void TestCore::menu_conversions_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    // Unlike recipe fields, menu text is trimmed before it is stored, so the length byte counts
    // only "Pranzo", 6.
    QTest::newRow("trimmed before storing")
        << int(TSchedaMenu::Titolo) << QStringLiteral("  Pranzo \r\n") << QByteArray("\x06Pranzo");
    QTest::newRow("120 characters fit") << int(TSchedaMenu::Titolo) << QString(120, u't')
                                        << QByteArray(1, char(120)) + QByteArray(120, 't');
    // A 121st character is cut off: the length byte stays 120, Titolo's capacity.
    QTest::newRow("121st cut") << int(TSchedaMenu::Titolo) << QString(121, u't')
                               << QByteArray(1, char(120)) + QByteArray(120, 't');
    QTest::newRow("price as typed") << int(TSchedaMenu::prezzo(3)) << QStringLiteral("dieci euro")
                                    << QByteArray("\x0A"
                                                  "dieci euro");
    QTest::newRow("euro in a description")
        << int(TSchedaMenu::descrizione(1)) << QStringLiteral("Più di 5 €")
        << QByteArray("\x0APi\xF9 di 5 \x80");
    // A text made only of blanks trims to nothing and stores just a zero length byte.
    QTest::newRow("empty") << int(TSchedaMenu::Note) << QStringLiteral("   ")
                           << QByteArray("\x00", 1);
}

void TestCore::menu_conversions()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    TSchedaMenu card;
    card.setText(field, typed);
    const int offset = TSchedaMenu::recordFormat().fields[field].offset;
    QCOMPARE(card.bytes().mid(offset, stored.size()), stored);
    // The text read back is the trimmed input cut to the stored length, which is the stored size
    // minus its length byte.
    QCOMPARE(card.text(field), TextRules::trim(typed).left(stored.size() - 1));
}

void TestCore::menu_lengthAboveCapacityStaysInsideTheField()
{
    QByteArray bytes(TSchedaMenu::Size, 'z');
    // A length of 200 claims more than Coperto's 15 bytes, 173 to 187, with Avvertenze starting at
    // 188. The reader stops at the field's end and marks the field damaged instead of running into
    // its neighbour.
    bytes[172] = char(200); // Coperto holds 15 characters at most
    bytes.replace(173, 15, "123456789012345");
    const TSchedaMenu card(bytes);
    QCOMPARE(card.text(TSchedaMenu::Coperto), QStringLiteral("123456789012345"));
    QVERIFY(card.isFieldDamaged(TSchedaMenu::Coperto));
    // Every other byte is 'z', so the flag's length byte is 122 and its text "zz".
    QVERIFY(!card.flag().has_value()); // "zz" with length 'z' reads neither Sì nor No
}

void TestCore::menu_flagBytes()
{
    TSchedaMenu card;
    card.setFlag(true);
    QCOMPARE(card.bytes().mid(4821, 3), QByteArray("\x02S\xEC"));
    QCOMPARE(card.flag(), std::optional<bool>(true));
    card.setFlag(false);
    QCOMPARE(card.bytes().mid(4821, 3), QByteArray("\x02No"));
    QCOMPARE(card.flag(), std::optional<bool>(false));
}

// --- archive files ---------------------------------------------------------------------------

void TestCore::archive_createdEmptyWhenMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    {
        // The default open mode creates a missing archive as an empty file: zero records, already
        // at the end.
        ArchiveFile archive(path, TSchedaRicetta::Size);
        QCOMPARE(archive.count(), 0);
        QVERIFY(archive.atEnd());
    }
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestCore::archive_appendAndReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    for (int n = 1; n <= 3; ++n) {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        // append returns the new card's zero-based index, then leaves the position one past it.
        // Each close leaves the file exactly n records long.
        QCOMPARE(archive.append(sampleRecipe(n).bytes()), n - 1);
        QCOMPARE(archive.position(), n); // the position is the new card's number
        archive.close();
        QCOMPARE(QFileInfo(path).size(), qint64(n) * 12718);
    }
    ArchiveFile archive(path, TSchedaRicetta::Size);
    QCOMPARE(archive.count(), 3);
    int n = 0;
    while (!archive.atEnd())
        QCOMPARE(archive.read(), sampleRecipe(++n).bytes());
    QCOMPARE(n, 3);
    // seek takes a zero-based index, so 1 selects the second card, whose Nome reads "0 2".
    archive.seek(1);
    QCOMPARE(TSchedaRicetta(archive.read()).text(TSchedaRicetta::Nome), QStringLiteral("0 2"));
}

void TestCore::archive_updateTouchesOnlyItsRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        for (int n = 1; n <= 5; ++n)
            archive.append(sampleRecipe(n).bytes());
    }
    const QByteArray before = fileBytes(path);
    {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        // Index 2 starts at byte 2 × 12718 = 25436 and ends at 38154. The checks below show that
        // the bytes on either side are untouched and that write advances the position to 3.
        archive.seek(2); // card 3
        archive.write(sampleRecipe(99).bytes());
        QCOMPARE(archive.position(), 3);
    }
    const QByteArray after = fileBytes(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(25436), before.left(25436));
    QCOMPARE(after.mid(25436, 12718), sampleRecipe(99).bytes());
    QCOMPARE(after.mid(38154), before.mid(38154));
}

void TestCore::archive_interruptedUpdateFinishedOnlyOverItsOwnCard_data()
{
    // What card 2 holds when the archive is next opened, after a save of card 2 was killed
    // between its journal and the end of its write.
    QTest::addColumn<QString>("onDisk"); // old, torn, new, theirs
    QTest::addColumn<bool>("finished");
    QTest::newRow("killed before writing") << QStringLiteral("old") << true;
    QTest::newRow("killed half way") << QStringLiteral("torn") << true;
    QTest::newRow("killed before removing the journal") << QStringLiteral("new") << true;
    // A copy of the program that knows no journal saved the card since: its card stays.
    QTest::newRow("saved since by another copy") << QStringLiteral("theirs") << false;
}

// Builds a three-card archive whose middle card is in the chosen state, plus a journal file beside
// it. The journal holds a fixed header, the card index as a qint64 in host byte order, then the
// old and the new card image. A torn card has its first 4096 bytes new and the rest old.
void TestCore::archive_interruptedUpdateFinishedOnlyOverItsOwnCard()
{
    QFETCH(QString, onDisk);
    QFETCH(bool, finished);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    const QByteArray oldCard = sampleRecipe(2).bytes();
    const QByteArray newCard = sampleRecipe(20).bytes();
    const QByteArray theirCard = sampleRecipe(30).bytes();
    QByteArray stored = oldCard;
    if (onDisk == u"torn")
        stored = newCard.left(4096) + oldCard.mid(4096);
    else if (onDisk == u"new")
        stored = newCard;
    else if (onDisk == u"theirs")
        stored = theirCard;
    const QByteArray archiveBytes = sampleRecipe(1).bytes() + stored + sampleRecipe(3).bytes();
    writeFile(path, archiveBytes);
    const qint64 index = 1;
    QByteArray journal = QByteArrayLiteral("ZAFFERINA-AGGIORNAMENTO-1");
    journal.append(reinterpret_cast<const char *>(&index), sizeof index);
    writeFile(path + QStringLiteral(".aggiornamento"), journal + oldCard + newCard);

    // Merely opening the archive must finish the interrupted update. It writes the new card at
    // index 1, byte 12718, when the card on disk is the old, torn or new image, leaves a different
    // card alone, and removes the journal in each case.
    ArchiveFile(path, TSchedaRicetta::Size).close();

    QVERIFY(!QFile::exists(path + QStringLiteral(".aggiornamento")));
    const QByteArray after = fileBytes(path);
    QCOMPARE(after.size(), archiveBytes.size());
    QCOMPARE(after.left(12718), archiveBytes.left(12718));
    QCOMPARE(after.mid(12718, 12718), finished ? newCard : theirCard);
    QCOMPARE(after.mid(25436), archiveBytes.mid(25436));
}

void TestCore::archive_appendWaitsForALockABoundedTime_data()
{
    // Gives the try on which the callback releases the competing lock. 0 never matches, because
    // the count starts at 1.
    QTest::addColumn<int>("releasedAfterTries"); // 0: held throughout
    QTest::newRow("held throughout: nothing written") << 0;
    QTest::newRow("released while waiting: appended") << 3;
}

void TestCore::archive_appendWaitsForALockABoundedTime()
{
    QFETCH(int, releasedAfterTries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ricettario.pro"));
    {
        ArchiveFile archive(path, TSchedaRicetta::Size);
        archive.append(sampleRecipe(1).bytes());
    }
    const QByteArray before = fileBytes(path);
    // Another lock holder takes the archive first, so the append below has to wait.
    LockHolder other(path);
    QVERIFY(other.held());

    int tries = 0;
    // The wait allows 400 ms and calls the lambda on each try. The lambda counts the tries and
    // releases the other lock on the chosen one.
    ArchiveFile::LockWait wait{std::chrono::milliseconds(400), [&] {
                                   if (++tries == releasedAfterTries)
                                       other.release();
                               }};
    ArchiveFile archive(path, TSchedaRicetta::Size);
    QElapsedTimer clock;
    clock.start();
    if (releasedAfterTries == 0) {
        // With the lock never freed, append gives up with an IoError after at least the full 400
        // ms and more than one try, and writes nothing.
        QVERIFY_THROWS_EXCEPTION(IoError, archive.append(sampleRecipe(2).bytes(), wait));
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY(tries > 1);
        archive.close();
        QCOMPARE(fileBytes(path), before);
    } else {
        // Released on the third try, the append succeeds as index 1 and makes no further tries.
        QCOMPARE(archive.append(sampleRecipe(2).bytes(), wait), 1);
        QCOMPARE(tries, releasedAfterTries);
        archive.close();
        QCOMPARE(fileBytes(path), before + sampleRecipe(2).bytes());
    }
}

void TestCore::archive_appendAfterPartialRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Menu.pro"));
    TSchedaMenu first;
    first.setText(TSchedaMenu::Titolo, QStringLiteral("Primo"));
    // One whole menu card followed by 100 bytes that do not make up a record.
    writeFile(path, first.bytes() + QByteArray(100, '\x7F'));

    ArchiveFile archive(path, TSchedaMenu::Size);
    QCOMPARE(archive.count(), 1);
    QCOMPARE(archive.trailingBytes(), 100);
    TSchedaMenu second;
    second.setText(TSchedaMenu::Titolo, QStringLiteral("Secondo"));
    // count ignores the partial tail, and the append lands at index 1 over it, so the file ends as
    // exactly two whole cards.
    QCOMPARE(archive.append(second.bytes()), 1);
    archive.close();
    QCOMPARE(fileBytes(path), first.bytes() + second.bytes());
}

void TestCore::archive_seekBeyondEndFails()
{
    QTemporaryDir dir;
    ArchiveFile archive(dir.filePath(QStringLiteral("Menu.pro")), TSchedaMenu::Size);
    // Seeking to the current count, here 0, is allowed. One past it throws, as does reading at the
    // end.
    archive.seek(0); // the end of an empty file is a valid place
    QVERIFY_THROWS_EXCEPTION(IoError, archive.seek(1));
    QVERIFY_THROWS_EXCEPTION(IoError, archive.read());
}

void TestCore::archive_readExistingCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Menu.pro"));
    // ReadExisting refuses a missing file with an IoError and creates nothing in its place.
    QVERIFY_THROWS_EXCEPTION(IoError,
                             ArchiveFile(path, TSchedaMenu::Size, ArchiveFile::Mode::ReadExisting));
    QVERIFY(!QFile::exists(path));
}

void TestCore::archive_refusedOpenLeavesFileAlone_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only archive") << true << true << false;
    QTest::newRow("folder without write permission, no archive") << false << false << true;
    QTest::newRow("archive is a folder") << false << false << false;
}

void TestCore::archive_refusedOpenLeavesFileAlone()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QTemporaryDir dir;
    // Others may read and enter the temporary directory, so the unprivileged user can reach the
    // folder below it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString folder = dir.filePath(QStringLiteral("Zafferina"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Ricettario.pro"));
    const QByteArray content = sampleRecipe(1).bytes();
    // Three refusals: an existing read-only archive, a folder where nothing can be created, and a
    // directory standing where the archive file should be.
    if (fileExists)
        writeFile(path, content);
    else if (!folderReadOnly)
        QVERIFY(QDir().mkpath(path)); // a folder where the archive should be
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup;
    const QFile::Permissions folderRights = readOnly | QFile::ExeOwner | QFile::ExeOther;
    if (fileReadOnly)
        QFile::setPermissions(path, readOnly);
    QFile::setPermissions(folder, folderReadOnly
                                      ? folderRights
                                      : folderRights | QFile::WriteOther | QFile::WriteOwner);
    {
        Unprivileged asUser;
        QVERIFY_THROWS_EXCEPTION(IoError, ArchiveFile(path, TSchedaRicetta::Size));
    }
    // Gives the owner write access back so the files can be checked and the temporary directory
    // removed.
    QFile::setPermissions(folder, folderRights | QFile::WriteOwner);
    if (fileExists)
        QCOMPARE(fileBytes(path), content);
    else if (folderReadOnly)
        QVERIFY(!QFile::exists(path));
}

// Two worker processes append 200 cards each to the same archive at once. Each prints one line per
// card, and the 400 distinct lines show that every append reported a card.
void TestCore::archive_twoProcessesAppendingKeepEveryCard()
{
    QTemporaryDir dir;
    QList<QProcess *> workers;
    for (const QString &tag : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto *worker = new QProcess(this);
        worker->start(QStringLiteral(ZAFFERINA_APPEND_WORKER),
                      {dir.path(), QStringLiteral("200"), tag});
        workers.append(worker);
    }
    QSet<QByteArray> numbers;
    for (QProcess *worker : workers) {
        QVERIFY(worker->waitForFinished(120000));
        QCOMPARE(worker->exitCode(), 0);
        for (const QByteArray &line : worker->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                numbers.insert(line);
        }
        delete worker;
    }
    // No card may be lost or overwritten, so the archive must hold 400 whole records with no
    // trailing bytes and 400 distinct names.
    QCOMPARE(numbers.size(), 400);

    ArchiveFile archive(dir.filePath(QStringLiteral("Ricettario.pro")), TSchedaRicetta::Size);
    QCOMPARE(archive.count(), 400);
    QCOMPARE(archive.trailingBytes(), 0);
    QSet<QString> names;
    while (!archive.atEnd())
        names.insert(TSchedaRicetta(archive.read()).text(TSchedaRicetta::Nome));
    QCOMPARE(names.size(), 400);
}

// --- photo files -----------------------------------------------------------------------------

void TestCore::photo_savedAsJpegAndLoaded()
{
    QTemporaryDir dir;
    QCOMPARE(PhotoFile::fileName(12), QStringLiteral("12.jpg"));
    // Half-transparent red, alpha 128, in a format with an alpha channel.
    QImage picture(366, 274, QImage::Format_ARGB32); // as a bitmap with transparency arrives
    picture.fill(QColor(200, 40, 30, 128));
    QVERIFY(PhotoFile::save(dir.path(), 5, picture));
    const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("5.jpg")));
    QVERIFY(bytes.startsWith("\xFF\xD8\xFF")); // JPEG, whatever the source format
    const QImage loaded = PhotoFile::load(dir.path(), 5);
    QCOMPARE(loaded.size(), picture.size());
    // Transparency is laid on white, not on black.
    QVERIFY(qRed(loaded.pixel(10, 10)) > 200 && qGreen(loaded.pixel(10, 10)) > 120);
}

void TestCore::photo_failuresFallBack()
{
    QTemporaryDir dir;
    // A missing file and a file that is not an image both load as a null QImage. Saving a null
    // image fails.
    QVERIFY(PhotoFile::load(dir.path(), 1).isNull()); // missing
    writeFile(dir.filePath(QStringLiteral("2.jpg")), "not a picture");
    QVERIFY(PhotoFile::load(dir.path(), 2).isNull()); // damaged
    QVERIFY(!PhotoFile::save(dir.path(), 3, QImage()));

    // A folder that refuses writes keeps the previous photo whole.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(PhotoFile::save(dir.path(), 4, red));
    const QByteArray before = fileBytes(dir.filePath(QStringLiteral("4.jpg")));
    // With the directory made read-only for everyone, a second save of photo 4 fails, and the
    // earlier file keeps every byte.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        Unprivileged asUser;
        QImage blue(40, 30, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(!PhotoFile::save(dir.path(), 4, blue));
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("4.jpg"))), before);
}

// --- password scramble and store -------------------------------------------------------------

void TestCore::crypt_knownStoredForm()
{
    // Fixed stored form of the shipped initial password, checked in both directions. An empty
    // password stores as an empty text.
    QCOMPARE(Crypt::ScrambleToHex(u"BENVENUTISSIMO"),
             QStringLiteral("648BABDBF262B8796EA4DDC2586C"));
    QCOMPARE(Crypt::UnscrambleFromHex(u"648BABDBF262B8796EA4DDC2586C"),
             QStringLiteral("BENVENUTISSIMO"));
    QCOMPARE(Crypt::ScrambleToHex(u""), QString());
    QCOMPARE(Crypt::UnscrambleFromHex(u""), QString());
}

void TestCore::crypt_roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("one character") << QStringLiteral("Z");
    QTest::newRow("two characters") << QStringLiteral("A9");
    QTest::newRow("inner blanks and accents") << QStringLiteral("PASTA ALLA NORMA ÀÈÌÒÙ");
    // Every Latin-1 code from 1 to 255, code 0 excluded.
    QTest::newRow("every Latin-1 code") << [] {
        QString all;
        for (int c = 1; c < 256; ++c)
            all += QChar(c);
        return all;
    }();
    QTest::newRow("255 characters") << latin1Text(255, 1);
}

void TestCore::crypt_roundTrip()
{
    QFETCH(QString, password);
    const QString stored = Crypt::ScrambleToHex(password);
    // Each character becomes two upper-case hex digits. Reading accepts lower-case digits too.
    QCOMPARE(stored.size(), password.size() * 2);
    for (QChar ch : stored)
        QVERIFY(QStringLiteral("0123456789ABCDEF").contains(ch));
    QCOMPARE(Crypt::UnscrambleFromHex(stored), password);
    QCOMPARE(Crypt::UnscrambleFromHex(stored.toLower()), password);
}

void TestCore::crypt_reading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // null when a conversion error is due
    QTest::newRow("lower-case digits")
        << QStringLiteral("648babdbf262b8796ea4ddc2586c") << QStringLiteral("BENVENUTISSIMO");
    // An odd count of digits drops the last one, and the rest reads normally.
    QTest::newRow("odd length ignores the last digit")
        << QStringLiteral("648BABDBF262B8796EA4DDC2586C7") << QStringLiteral("BENVENUTISSIMO");
    QTest::newRow("letter beyond F") << QStringLiteral("648G") << QString();
    QTest::newRow("blank inside a pair") << QStringLiteral("64 B") << QString();
    QTest::newRow("sign") << QStringLiteral("-1") << QString();
}

void TestCore::crypt_reading()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // Rows with a null expected text must throw ConversionError: a letter beyond F, a blank inside
    // a pair, or a sign.
    if (expected.isNull())
        QVERIFY_THROWS_EXCEPTION(ConversionError, Crypt::UnscrambleFromHex(stored));
    else
        QCOMPARE(Crypt::UnscrambleFromHex(stored), expected);
}

void TestCore::crypt_sharedPrefix()
{
    // Ten hex digits are five characters, so the first five characters scramble the same whatever
    // follows them.
    QCOMPARE(Crypt::ScrambleToHex(u"BENVENUTO").left(10), Crypt::ScrambleToHex(u"BENVE").left(10));
}

void TestCore::ini_writeKeepsEverythingElse_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The section and key match regardless of case. Only the text after "=" changes, so "valore ="
    // keeps its blank. Comments, blank lines, other sections and CRLF endings stay as they were.
    QTest::newRow("value replaced, the rest as it was")
        << QByteArray("; impostazioni\r\n[Setup]\r\nLingua=it\r\n\r\n[accesso]\r\n"
                      "valore = 00\r\nAltro=1\r\n[Fine]\r\nX=y")
        << QByteArray("; impostazioni\r\n[Setup]\r\nLingua=it\r\n\r\n[accesso]\r\n"
                      "valore =ABCD\r\nAltro=1\r\n[Fine]\r\nX=y");
    // A missing key goes after the section's last key, ahead of the blank line, and uses the
    // file's own "\n" ending.
    QTest::newRow("key added to its section")
        << QByteArray("[Accesso]\nAltro=1\n\n[Dopo]\nY=2\n")
        << QByteArray("[Accesso]\nAltro=1\nValore=ABCD\n\n[Dopo]\nY=2\n");
    // A missing section is added at the end. The last line lacks an ending, so a CRLF is supplied
    // before it.
    QTest::newRow("section added at the end")
        << QByteArray("[Setup]\r\nLingua=it")
        << QByteArray("[Setup]\r\nLingua=it\r\n[Accesso]\r\nValore=ABCD\r\n");
    // A line starting with ';' is a comment and does not count as the key, so a real key is added
    // after it.
    QTest::newRow("commented key is not the key")
        << QByteArray("[Accesso]\n;Valore=11\n")
        << QByteArray("[Accesso]\n;Valore=11\nValore=ABCD\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("[Accesso]\r\nValore=ABCD\r\n");
}

void TestCore::ini_writeKeepsEverythingElse()
{
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    // An empty before means no file at all: load starts from nothing and save creates the file
    // with CRLF endings.
    if (!before.isEmpty())
        writeFile(path, before);
    IniFile ini = IniFile::load(path);
    ini.setValue(u"Accesso", u"Valore", QStringLiteral("ABCD"));
    ini.save(path);
    QTEST(fileBytes(path), "after");
    QCOMPARE(IniFile::load(path).value(u"Accesso", u"Valore"), QStringLiteral("ABCD"));
}

void TestCore::ini_readsCaseInsensitively()
{
    // Starts with a UTF-8 byte-order mark, upper-case names, blanks around key and value, and a
    // quoted value.
    const IniFile ini(QByteArray("\xEF\xBB\xBF[ACCESSO]\n  VALORE  =  \"12AB\"  \nAltro=\n"));
    QCOMPARE(ini.value(u"Accesso", u"Valore"), QStringLiteral("12AB"));
    // A key present with an empty value returns empty, not the default. Only a missing key or
    // section falls back to the default.
    QCOMPARE(ini.value(u"Accesso", u"Altro", QStringLiteral("x")), QString());
    QCOMPARE(ini.value(u"Accesso", u"Manca", QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(ini.value(u"Nessuna", u"Valore"), QString());
}

void TestCore::store_shippedStoreHoldsTheInitialPassword()
{
    // Reads the store shipped with the program's resources, which must hold the initial password.
    const PasswordStore store(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources"));
    QCOMPARE(store.read(), QStringLiteral("BENVENUTISSIMO"));
}

void TestCore::store_matches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // matches ignores case and surrounding blanks. An inner blank, a prefix or empty input fails.
    QTest::newRow("lower case") << QStringLiteral("benvenutissimo") << true;
    QTest::newRow("capitals") << QStringLiteral("BENVENUTISSIMO") << true;
    QTest::newRow("mixed with blanks") << QStringLiteral("  BenVenutissimo\t") << true;
    QTest::newRow("inner blank") << QStringLiteral("benvenu tissimo") << false;
    QTest::newRow("prefix") << QStringLiteral("benvenuti") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCore::store_matches()
{
    QTemporaryDir dir;
    // Works on a copy of the shipped store inside a temporary directory, so the resources are
    // never touched.
    QVERIFY(QFile::copy(QStringLiteral(ZAFFERINA_SOURCE_DIR "/resources/unins000.dll"),
                        dir.filePath(QStringLiteral("unins000.dll"))));
    QFETCH(QString, typed);
    QTEST(PasswordStore(dir.path()).matches(typed), "accepted");
}

void TestCore::store_missingOrDamaged()
{
    QTemporaryDir dir;
    const PasswordStore store(dir.path());
    // A missing store reads as empty and matches nothing, not even the initial password.
    QCOMPARE(store.read(), QString());
    QVERIFY(!store.matches(u"benvenutissimo"));
    QVERIFY(!QFile::exists(store.path())); // reading never creates the store

    // "ZZ" is not hex, so reading throws ConversionError.
    writeFile(store.path(), "[Accesso]\r\nValore=ZZ\r\n");
    QVERIFY_THROWS_EXCEPTION(ConversionError, store.read());
}

void TestCore::store_changeThenMatch()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("unins000.dll")), "[Altro]\r\nChiave=1\r\n");
    const PasswordStore store(dir.path());
    // write trims and upper-cases before scrambling, so the stored value equals the scramble of
    // "MOZZARELLA". The unrelated section survives.
    store.write(u"  mozzarella ");
    QVERIFY(store.matches(u"MOZZARELLA"));
    QVERIFY(store.matches(u"mozzarella"));
    QVERIFY(!store.matches(u"benvenutissimo"));
    QCOMPARE(IniFile::load(store.path()).value(u"Altro", u"Chiave"), QStringLiteral("1"));
    QCOMPARE(IniFile::load(store.path()).value(u"Accesso", u"Valore"),
             Crypt::ScrambleToHex(u"MOZZARELLA"));
}

void TestCore::store_writeFailureKeepsPreviousValue()
{
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    const QByteArray before("[Accesso]\r\nValore=648BABDBF262B8796EA4DDC2586C\r\n");
    writeFile(path, before);
    // The store file is read-only, so the write must throw IoError and leave the file's bytes
    // unchanged.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
    {
        Unprivileged asUser;
        QVERIFY_THROWS_EXCEPTION(IoError, PasswordStore(dir.path()).write(u"nuova"));
    }
    QCOMPARE(fileBytes(path), before);
}

void TestCore::store_storable_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("storable");
    // Only Latin-1 passwords of at most 255 characters can be stored. The euro sign is outside
    // Latin-1, and 256 characters is one too many.
    QTest::newRow("Latin-1 accents") << QStringLiteral("CAFFÈ") << true;
    QTest::newRow("euro sign") << QStringLiteral("EURO€") << false;
    QTest::newRow("255 characters") << QString(255, u'A') << true;
    QTest::newRow("256 characters") << QString(256, u'A') << false;
}

void TestCore::store_storable()
{
    QFETCH(QString, password);
    QTEST(PasswordStore::isStorable(password), "storable");
}

void TestCore::formats_ignoreTheSystemLocale()
{
    // Sets US English as the default locale first, so the results cannot come from it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Formats::install();
    // Formats fixes the day first, two digits each, a zero-padded time and a decimal comma with no
    // grouping. The last check shows that install also changes the default QLocale.
    QCOMPARE(Formats::shortDate(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    QCOMPARE(Formats::time(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    QCOMPARE(Formats::decimal(1234.5, 2), QStringLiteral("1234,50"));
    QCOMPARE(QLocale().toString(2.5, 'f', 1), QStringLiteral("2,5"));
}

// Runs without a GUI application: nothing here shows a widget, and QImage works without one.
QTEST_GUILESS_MAIN(TestCore)
#include "test_core.moc"
