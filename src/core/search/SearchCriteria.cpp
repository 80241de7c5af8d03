/*
 * Tests cards against partial-text criteria on their raw Windows-1252 field bytes, and steps
 * through a list of lines for a typed key. `add` lower-cases and encodes each typed text once.
 * `matches` folds a field's A to Z and looks for the key in it. `firstField` and `matchesFirst`
 * expose the first filled criterion, so a scan can test it before reading other fields.
 * `FindInList` remembers the last key to decide whether a press starts again from the top or moves
 * on.
 */
#include "core/search/SearchCriteria.h"

#include "core/archive/Cp1252.h"
#include "core/archive/Record.h"
#include "core/archive/TextRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Maps only the bytes A to Z to a to z; every other byte, accented letters included, maps to
// itself.
constexpr std::array<char, 256> FoldAZ = [] {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    return table;
}();

// Whether the field, its A to Z folded, holds the folded key.
bool holds(QByteArrayView field, QByteArrayView key)
{
    // A key longer than the field cannot occur in it, so the field is not folded at all.
    if (key.size() > field.size())
        return false;
    // Each thread has its own buffer, so concurrent calls never share it; resizing keeps the
    // capacity for later fields.
    thread_local std::string folded;
    folded.resize(size_t(field.size()));
    for (qsizetype i = 0; i < field.size(); ++i)
        folded[size_t(i)] = FoldAZ[static_cast<unsigned char>(field[i])];
    return folded.find(std::string_view(key.data(), size_t(key.size()))) != std::string::npos;
}

} // namespace

void SearchCriteria::add(int field, const QString &typed)
{
    // Lower-cased to match the folded field; the blanks inside and around the text stay part of
    // the key.
    const QString key = TextRules::lowerAZ(typed);
    QByteArray raw = Cp1252::encode(key);
    // A character outside the code page came back as '?': the key can match no field.
    if (Cp1252::decode(raw) != key)
        raw.clear();
    // `filled` looks at the trimmed text but `raw` keeps the blanks: "  " is unfilled and ignored,
    // while " ab" must occur with its leading blank.
    m_criteria.append({field, raw, !TextRules::trim(typed).isEmpty()});
}

int SearchCriteria::filledCount() const
{
    int filled = 0;
    for (const Criterion &criterion : m_criteria)
        filled += criterion.filled ? 1 : 0;
    return filled;
}

bool SearchCriteria::matches(const Record &card) const
{
    return matches(card.view());
}

bool SearchCriteria::matches(const Criterion &criterion, const RecordView &card)
{
    // An unfilled criterion passes every card; a filled one whose key could not be encoded fails
    // every card.
    return !criterion.filled ||
           (!criterion.raw.isEmpty() && holds(card.field(criterion.field), criterion.raw));
}

bool SearchCriteria::matches(const RecordView &card) const
{
    // With no criteria at all, `all_of` is true and every card is found.
    return std::all_of(m_criteria.cbegin(), m_criteria.cend(),
                       [&card](const Criterion &criterion) { return matches(criterion, card); });
}

int SearchCriteria::firstField() const
{
    const auto first = std::find_if(m_criteria.cbegin(), m_criteria.cend(),
                                    [](const Criterion &criterion) { return criterion.filled; });
    return first == m_criteria.cend() ? -1 : first->field;
}

QList<int> SearchCriteria::fields() const
{
    QList<int> fields;
    for (const Criterion &criterion : m_criteria) {
        if (criterion.filled)
            fields.append(criterion.field);
    }
    return fields;
}

bool SearchCriteria::matchesFirst(const RecordView &card) const
{
    const auto first = std::find_if(m_criteria.cbegin(), m_criteria.cend(),
                                    [](const Criterion &criterion) { return criterion.filled; });
    // With no filled criterion, every card passes the prefilter.
    return first == m_criteria.cend() || matches(*first, card);
}

int FindInList::next(const QStringList &lines, int selected, const QString &typed)
{
    const QString key = TextRules::lowerAZ(typed);
    const auto holds = [&](int index) {
        // An empty key matches nothing, so an empty search keeps the selection.
        return !key.isEmpty() && TextRules::lowerAZ(lines[index]).contains(key);
    };
    if (lines.isEmpty())
        return -1;
    // An out-of-range selection is treated as the first line.
    if (selected < 0 || selected >= lines.size())
        selected = 0;
    int found = -1;
    int start = selected;
    if (key != m_lastKey) {
        // A new key searches from the first line, which is tested first.
        start = 0;
        if (holds(0))
            found = 0;
    }
    // The same key again moves on past the selected line, wrapping round to it.
    for (int step = 1; found < 0 && step <= lines.size(); ++step) {
        // With 5 lines and start 3, the indices run 4, 0, 1, 2, 3: the start line is tested last.
        const int index = (start + step) % lines.size();
        if (holds(index))
            found = index;
    }
    m_lastKey = key;
    // When nothing is found, the (possibly reset) selection is returned.
    return found >= 0 ? found : selected;
}
