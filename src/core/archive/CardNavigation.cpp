#include "core/archive/CardNavigation.h"

namespace CardNavigation {

Outcome decide(Step step, qint64 position, qint64 count)
{
    switch (step) {
    case Step::First:
        return count == 0 ? Outcome{Outcome::EmptyArchive} : Outcome{Outcome::Show, 0};
    case Step::Last:
        return count == 0 ? Outcome{Outcome::EmptyArchive} : Outcome{Outcome::Show, count - 1};
    case Step::Next:
        // From a new card the next one is the first.
        if (count == 0)
            return {Outcome::EmptyArchive, -1, true};
        return position < count ? Outcome{Outcome::Show, position} : Outcome{Outcome::Nothing};
    case Step::Previous:
        // On the first card there is nothing before it, even in an empty archive.
        if (position == 1)
            return {Outcome::Nothing};
        if (count == 0)
            return {Outcome::EmptyArchive};
        return {Outcome::Show, position == 0 ? 0 : position - 2};
    }
    return {Outcome::Nothing};
}

} // namespace CardNavigation
