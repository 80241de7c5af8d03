#pragma once

#include "core/archive/ArchiveFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class QIODevice;
struct ExportTable;

// The cells of an export grid for a whole archive: each field kept as the archive's trimmed
// bytes, one block for all, and decoded only when a cell is shown; edits made in the grid kept
// beside them. A file written from it holds the cells as they stand, edits included.
class ExportGrid
{
public:
    explicit ExportGrid(const ExportTable &table);

    const ExportTable &table() const { return *m_table; }

    // Reads the archive at `path` (created empty when missing, unless `mode` is ReadExisting)
    // and replaces the rows with its cards. On IoError the cards read before the failure stay.
    void load(const QString &path, ArchiveFile::Mode mode = ArchiveFile::Mode::ReadWrite);

    qsizetype rowCount() const { return qsizetype(m_numbers.size()); }
    int columnCount() const;
    // Column 0 is the card's number from 1.
    QString text(qsizetype row, int column) const;
    void setText(qsizetype row, int column, const QString &text);

    // The worksheet of the rows: every column but the number, cells trimmed and escaped.
    // false when writing to `out` failed.
    bool write(QIODevice &out) const;

private:
    QByteArrayView stored(qsizetype row, int column) const;
    qsizetype key(qsizetype row, int column) const { return row * columnCount() + column; }

    const ExportTable *m_table;
    QByteArray m_bytes;            // every stored cell's bytes, row after row
    std::vector<qsizetype> m_ends; // where each stored cell ends in m_bytes
    std::vector<qint64> m_numbers; // of each row's card, from 1
    QHash<qsizetype, QString> m_edits;
};
