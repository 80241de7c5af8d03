/*
 * Keeps the grid cells of a whole archive as the archive's trimmed bytes in one block, with the
 * end offset of each cell, and decodes a cell only when text() asks for it. Edits live in a hash
 * keyed by row × columnCount + column, and text() and write() look there before the stored bytes.
 * load() fills the block through ArchiveScan, one row per card. The table is held by pointer, so
 * it must outlive the grid.
 */
#include "core/export/ExportGrid.h"

#include "core/archive/Cp1252.h"
#include "core/export/ExportTable.h"
#include "core/search/ArchiveScan.h"

ExportGrid::ExportGrid(const ExportTable &table) : m_table(&table) {}

int ExportGrid::columnCount() const
{
    return int(m_table->columns.size());
}

void ExportGrid::load(const QString &path, ArchiveFile::Mode mode)
{
    // Edits are cleared too, so a reload loses every edit made in the grid.
    m_bytes.clear();
    m_ends.clear();
    m_numbers.clear();
    m_edits.clear();
    // The number column is not stored: cells 1 to n of each row are.
    const int stored = columnCount() - 1;
    ArchiveScan::Options shown; // only the stretches that hold the grid's fields are read
    shown.mode = mode;
    for (int c = 1; c <= stored; ++c)
        shown.prefilter.visited.append(m_table->columns[c].field);
    ArchiveScan::forEach(
        path, m_table->format,
        [&](const RecordView &card, qint64 number) {
            for (int c = 1; c <= stored; ++c) {
                // Each card appends columnCount − 1 cells in column order; stored() relies on
                // exactly that count per row.
                m_bytes.append(card.trimmedField(m_table->columns[c].field));
                m_ends.push_back(m_bytes.size());
            }
            m_numbers.push_back(number);
        },
        shown);
}

QByteArrayView ExportGrid::stored(qsizetype row, int column) const
{
    // With one number column and two stored ones, row 1 column 2 is index 1 × 2 + 1 = 3, spanning
    // m_ends[2] to m_ends[3]; index 0 starts at byte 0.
    const qsizetype index = row * (columnCount() - 1) + column - 1;
    const qsizetype begin = index ? m_ends[size_t(index - 1)] : 0;
    return QByteArrayView(m_bytes).sliced(begin, m_ends[size_t(index)] - begin);
}

QString ExportGrid::text(qsizetype row, int column) const
{
    // An edit wins even over the number column.
    if (const auto edit = m_edits.constFind(key(row, column)); edit != m_edits.cend())
        return *edit;
    if (m_table->columns[column].field == ExportTable::RecordNumber)
        return QString::number(m_numbers[size_t(row)]);
    return Cp1252::decode(stored(row, column));
}

void ExportGrid::setText(qsizetype row, int column, const QString &text)
{
    // Any column accepts an edit here; whether a column is read-only is the table's information,
    // not checked here.
    m_edits.insert(key(row, column), text);
}

bool ExportGrid::write(QIODevice &out) const
{
    SpreadsheetFile::Writer writer(out, m_table->sheetName, m_table->fileHeader());
    for (qsizetype row = 0; row < rowCount(); ++row) {
        writer.beginRow();
        // Column 0 is skipped to match fileHeader(); stored cells go to the writer as archive
        // bytes, edits as text.
        for (int column = 1; column < columnCount(); ++column) {
            if (const auto edit = m_edits.constFind(key(row, column)); edit != m_edits.cend())
                writer.cell(QStringView(*edit));
            else
                writer.cell(stored(row, column));
        }
        writer.endRow();
    }
    return writer.finish();
}
