#pragma once

#include <QList>
#include <QString>

class Record;
class RecordView;

// The partial-text criteria of a search: each names a record field and the text typed for
// it. A card is found when every filled criterion occurs in its field.
class SearchCriteria
{
public:
    void add(int field, const QString &typed);

    // Criteria whose text is not empty once trimmed; with none, every card is found.
    int filledCount() const;
    // Each filled criterion, exactly as typed (blanks kept), must occur in its field taken
    // whole; letters A to Z match either case, every other character only itself.
    bool matches(const Record &card) const;
    // The same on the record's bytes where they lie: each key is compared in Windows-1252,
    // so no field is decoded, and the first criterion that fails ends the test.
    bool matches(const RecordView &card) const;
    // The field of the first filled criterion, -1 with none, and the test of that criterion
    // alone: what a card must pass before the others are worth reading.
    int firstField() const;
    // The fields of the filled criteria.
    QList<int> fields() const;
    bool matchesFirst(const RecordView &card) const;

private:
    struct Criterion;
    static bool matches(const Criterion &criterion, const RecordView &card);

    struct Criterion
    {
        int field;
        QByteArray raw; // lower-cased A to Z, blanks kept, in Windows-1252; empty when it
                        // holds a character that code page lacks, which no field can hold
        bool filled;
    };
    QList<Criterion> m_criteria;
};

// Finds a line holding a key within a list, stepping on at each new press with the same key.
class FindInList
{
public:
    // The index to select after a press with `typed`: the line found, or else the selected
    // one (the first when none was). -1 only for an empty list, on which no search applies.
    // `selected` is the selected index, -1 for none. An empty key is held by no line.
    int next(const QStringList &lines, int selected, const QString &typed);

private:
    QString m_lastKey;
};
