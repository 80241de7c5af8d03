#pragma once

#include <QtGlobal>

// Which record a navigation button shows, from the card on display and the archive's size.
// The same rules serve both card windows.
namespace CardNavigation {

enum class Step { First, Previous, Next, Last };

struct Outcome
{
    enum Kind {
        Show,         // read and show record `index` (from 0)
        EmptyArchive, // tell the user the archive holds no card
        Nothing,      // already at the end in that direction: no message
    };
    Kind kind;
    qint64 index = -1;
    bool clearPosition = false; // the card shown becomes a new card
};

// `position` is the number (from 1) of the card on display, 0 for a card not yet saved.
Outcome decide(Step step, qint64 position, qint64 count);

} // namespace CardNavigation
