#include "core/search/SearchCriteria.h"

#include "core/archive/Record.h"
#include "core/archive/TextRules.h"

void SearchCriteria::add(int field, const QString &typed)
{
    m_criteria.append({field, TextRules::lowerAZ(typed), !TextRules::trim(typed).isEmpty()});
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
    int matching = 0;
    for (const Criterion &criterion : m_criteria) {
        if (criterion.filled &&
            TextRules::lowerAZ(card.rawText(criterion.field)).contains(criterion.key))
            ++matching;
    }
    return matching >= filledCount();
}

int FindInList::next(const QStringList &lines, int selected, const QString &typed)
{
    const QString key = TextRules::lowerAZ(typed);
    const auto holds = [&](int index) {
        return !key.isEmpty() && TextRules::lowerAZ(lines[index]).contains(key);
    };
    if (lines.isEmpty())
        return -1;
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
        const int index = (start + step) % lines.size();
        if (holds(index))
            found = index;
    }
    m_lastKey = key;
    return found >= 0 ? found : selected;
}
