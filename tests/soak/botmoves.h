// The clicks of a player who remembers every face: the open card's partner, or a card still in play.
#pragma once

#include "cardgame.h"

// The other slot that holds slot s's face.
inline int partnerOf(const CardGame &game, int s)
{
    for (int other = 0; other < SlotCount; ++other) {
        if (other != s && game.faceOf(other) == game.faceOf(s))
            return other;
    }
    return -1;
}

// With one card open, its partner; otherwise the first card that is neither
// cleared nor open. -1 once every pair is found.
inline int rememberedMove(const CardGame &game)
{
    if (game.opencount() == 1)
        return partnerOf(game, game.openslot(0));
    for (int s = 0; s < SlotCount; ++s) {
        const bool open = game.opencount() == 2 && (s == game.openslot(0) || s == game.openslot(1));
        if (!open && !game.isCleared(s))
            return s;
    }
    return -1;
}
