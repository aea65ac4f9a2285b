/*
 * Sets the run's flag for this pad once a run exists and the index fits its list.
 */
#include "props/StonePadItem.h"

#include "core/GameManager.h"
#include "core/RunContext.h"

namespace minicade {

void StonePadItem::markCollected() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || index < 0 || index >= static_cast<int>(game->stonePadsCollected.size())) {
        Log::warning("stone pad {0} has no place to be recorded", index);
        return;
    }
    // Negative indexes have returned above, so the unsigned cast cannot wrap.
    game->stonePadsCollected[static_cast<size_t>(index)] = true;
}

}  // namespace minicade
