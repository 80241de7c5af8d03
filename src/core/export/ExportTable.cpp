/*
 * Defines the two fixed export tables, recipe cards and menus, each built once on first use and
 * kept in a function-local static. Every table starts with the record-number column, followed by
 * one column per archive field with its grid name, header, width, read-only state and file header
 * and width. row() gives a grid row including the number; fileHeader() and file() drop column 0,
 * so a written sheet never holds the number.
 */
#include "core/export/ExportTable.h"

#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"

// Cell 0 is the number passed in; the others are the card's field texts in column order.
QStringList ExportTable::row(const Record &card, qint64 number) const
{
    QStringList cells;
    cells.reserve(columns.size());
    for (const ExportColumn &column : columns)
        cells.append(column.field == RecordNumber ? QString::number(number)
                                                  : card.text(column.field));
    return cells;
}

QList<SpreadsheetFile::HeaderCell> ExportTable::fileHeader() const
{
    QList<SpreadsheetFile::HeaderCell> header;
    // Skips the number column, which both tables always have first.
    for (const ExportColumn &column : columns.sliced(1))
        header.append({column.fileHeader, column.fileWidth});
    return header;
}

// Drops the first cell of each grid row so the cells line up with fileHeader().
QByteArray ExportTable::file(const QList<QStringList> &gridRows) const
{
    QList<QStringList> rows;
    rows.reserve(gridRows.size());
    for (const QStringList &gridRow : gridRows)
        rows.append(gridRow.mid(1));
    return SpreadsheetFile::build(sheetName, fileHeader(), rows);
}

namespace {

// Read-only and 60 wide, with no file header or file width since it is never written.
ExportColumn numberColumn()
{
    return {
        QStringLiteral("colNum"), QStringLiteral("N."), 60, true, ExportTable::RecordNumber, {}, 0};
}

} // namespace

const ExportTable &ExportTable::recipes()
{
    using R = TSchedaRicetta;
    // The lambda runs once, on the first call, and every later call returns the same table.
    static const ExportTable table = [] {
        const struct
        {
            const char16_t *name;
            const char16_t *header;
            int width;
            bool readOnly;
            int field;
            // Only the price column has a file header of its own; for the rest the grid header is
            // used.
            const char16_t *fileHeader; // null: the grid's header
            int fileWidth;
        } columns[] = {
            {u"colNome", u"Nome ricetta", 300, false, R::Nome, nullptr, 300},
            {u"colPortata", u"Portata", 200, false, R::Portata, nullptr, 250},
            {u"colNazionalita", u"Nazionalità", 200, true, R::Nazionalita, nullptr, 250},
            {u"colDifficolta", u"Difficoltà", 200, true, R::Difficolta, nullptr, 250},
            {u"colVino", u"Vino o bevanda abbinata", 200, true, R::Vino, nullptr, 250},
            {u"colTempo", u"Tempo occorrente", 150, true, R::Tempo, nullptr, 200},
            {u"colCalorie", u"Calorie", 150, false, R::Calorie, nullptr, 200},
            {u"colDescrizione", u"Descrizione per menu", 300, false, R::Descrizione, nullptr, 350},
            {u"colPrezzo", u"Prezzo", 150, false, R::Prezzo, u"Prezzo porzione", 200},
            {u"colFonte", u"Fonte ricetta", 200, false, R::Fonte, nullptr, 250},
            {u"colServizio", u"Servizio in tavola", 300, false, R::Servizio, nullptr, 350},
            {u"colNote", u"Note", 300, false, R::Note, nullptr, 350},
            {u"colSegnalata", u"Segnalata", 120, false, R::Segnalata, nullptr, 150},
        };
        ExportTable made{R::recordFormat(),
                         QStringLiteral("Ricettario.xls"),
                         QStringLiteral("Archivio Ricette"),
                         {numberColumn()}};
        for (const auto &c : columns) {
            const QString header = QString::fromUtf16(c.header);
            made.columns.append({QString::fromUtf16(c.name), header, c.width, c.readOnly, c.field,
                                 c.fileHeader ? QString::fromUtf16(c.fileHeader) : header,
                                 c.fileWidth});
        }
        return made;
    }();
    return table;
}

const ExportTable &ExportTable::menus()
{
    using M = TSchedaMenu;
    static const ExportTable table = [] {
        ExportTable made{M::recordFormat(),
                         QStringLiteral("Menu.xls"),
                         QStringLiteral("Riepilogo Menu"),
                         {numberColumn()}};
        // Every menu column has the same header in the grid and in the file.
        auto add = [&made](const QString &name, const QString &header, int width, bool readOnly,
                           int field, int fileWidth) {
            made.columns.append({name, header, width, readOnly, field, header, fileWidth});
        };
        add(QStringLiteral("colTitolo"), QStringLiteral("Titolo menu"), 250, true, M::Titolo, 250);
        add(QStringLiteral("colStagione"), QStringLiteral("Stagione"), 200, true, M::Stagione, 250);
        add(QStringLiteral("colAvvertenze"), QStringLiteral("Avvertenze"), 250, true, M::Avvertenze,
            300);
        // Which dish columns are open to edits follows no rule; it is kept as users know it.
        constexpr bool NameReadOnly[] = {true,  false, true,  true, true,
                                         false, false, false, true, true};
        for (int dish = 1; dish <= M::Dishes; ++dish) {
            // Two-digit zero-padded: dish 3 gives "03", so "colNome03" and "colPrezzo03".
            const QString k = QStringLiteral("%1").arg(dish, 2, 10, QLatin1Char('0'));
            add(QStringLiteral("colNome") + k, QStringLiteral("Nome pietanza %1").arg(dish), 250,
                NameReadOnly[dish - 1], M::nome(dish), 250);
            // Price columns are read-only for dishes 1 to 6 and 10, open to edits for 7 to 9.
            add(QStringLiteral("colPrezzo") + k, QStringLiteral("Prezzo"), 150,
                dish <= 6 || dish == 10, M::prezzo(dish), 200);
        }
        add(QStringLiteral("colAllergeni"), QStringLiteral("Indicazioni su allergeni"), 300, false,
            M::Allergeni, 300);
        add(QStringLiteral("colNote"), QStringLiteral("Note a piè pagina"), 300, false, M::Note,
            300);
        return made;
    }();
    return table;
}
