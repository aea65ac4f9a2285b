/*
 * DropLoot makes a separate roll for each kind of loot and creates what wins at a freshly
 * scattered point. Coins alone are spread over time, by a routine that carries on after DropLoot
 * has returned. Shared templates come from the game manager's scene, extra items from the
 * container's own lists.
 */
#include "enemies/LootContainer.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "enemies/CollectableKinds.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

bool LootContainer::roll(float probability) { return engine().random().value() < probability; }

Vec3 LootContainer::scatteredPosition() {
    Random& random = engine().random();
    Vec3 p = transform().position();
    float dx = random.range(-dropPositionJitterX, dropPositionJitterX);
    float dy = random.range(-dropPositionJitterY, dropPositionJitterY);
    return {p.x + dx, p.y + dy, p.z};
}

void LootContainer::DropLoot() {
    GameManager* game = RunContext::gameOf(engine());
    if (game) {
        if (roll(dropCoinProbability) && game->scene().coin) startRoutine(continuouslyDrop(game->scene().coin, dropCoinAmount));
        if (roll(dropBloodProbability) && game->scene().bloodBag) engine().instantiate(game->scene().bloodBag, scatteredPosition());
        if (roll(dropExpProbability) && game->scene().expItem) {
            GameObject& gem = engine().instantiate(game->scene().expItem, scatteredPosition());
            if (auto* exp = gem.component<ExpItem>()) exp->amount = dropExpAmount;
        }
    } else {
        Log::warning("{0} drops no coins, gems or blood: no arena run holds their templates", gameObject().name());
    }
    for (size_t i = 0; i < lootItems.size(); ++i) {
        // The index test comes first because it guards the read of the second list: with three
        // items and two probabilities, the third is skipped without a roll.
        if (i >= lootItemProbabilities.size() || !roll(lootItemProbabilities[i]) || !lootItems[i]) continue;
        engine().instantiate(lootItems[i], scatteredPosition()).setActive(true);
    }
}

// The template is taken by value because the routine outlives the call that starts it. A count of
// 3 drops coins at 0, 0.2 and 0.4 s after the first; zero or less drops none.
Routine LootContainer::continuouslyDrop(Template item, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& coin = engine().instantiate(item, scatteredPosition());
        coin.transform().localScale({dropCoinSizeRatio, dropCoinSizeRatio, 1});
        co_await wait(kCoinInterval);
    }
}

}  // namespace minicade
