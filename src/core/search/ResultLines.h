#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class Record;
class RecordView;
struct RecordFormat;

// The fixed-column lines by which the search and summary windows list cards, and the order
// in which their lists keep them. A chosen line is mapped back to its card by building each
// card's line again and comparing.
namespace ResultLines {

// Appends `width` blanks to the text, then keeps its first `width` characters.
QString padCut(QStringView text, int width);

// Of a recipe card: name to 40, "  Portata: ", course to 24, "  Nazione: ", cuisine to 24, "  kcal:
// ", calories to 10, " Prezzo: € ", price as it is: the price starts at column 139.
QString recipeLine(const Record &card);
QString recipeLine(const RecordView &card);
// Of a menu card: title to 40, "  Stagione: ", season to 30, " Avvertenze: ", warnings as they are.
QString menuLine(const Record &card);
QString menuLine(const RecordView &card);
// The fields a card's line shows.
QList<int> lineFields(const RecordFormat &format);

// The lists' order: character by character, a to z counting as A to Z and every other
// character by its code; of two lines equal up to the shorter one's length, the shorter first.
bool lessThan(QStringView a, QStringView b);
// Puts lines in that order; lines that compare equal keep the order they came in.
void sort(QStringList &lines);

// The count under a search's result list.
QString countText(qsizetype count);

// Whether two lines name the same card: equal once trimmed.
bool sameCard(QStringView line, QStringView chosen);

} // namespace ResultLines
