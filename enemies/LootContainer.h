#pragma once
// What a fighter or an opened chest leaves behind: coins (one every 0.2 s), a blood bag, an
// experience gem and extra items, each by its own chance, scattered around the container.
// Fighter::DropItem and Collectable::OnCollect call DropLoot on the container of their object.
//
// The coins drop from a routine of the container's object, so an object switched off or
// destroyed first drops no more of them.
#include <vector>

#include "core/LootDrop.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace minicade {

class LootContainer : public Component, public LootDrop {
public:
    static constexpr float kCoinInterval = 0.2f;

    float dropExpProbability = 1;
    // Experience in the gem; the spawner also sums it over a wave.
    int dropExpAmount = 1;
    float dropCoinProbability = 0.5f;
    int dropCoinAmount = 1;
    float dropCoinSizeRatio = 1;
    float dropBloodProbability = 0.1f;
    // Half-width of the scatter around the container.
    float dropPositionJitterX = 0.1f, dropPositionJitterY = 0.1f;
    // Extra items, each dropped with the probability of the same index; one without a
    // probability is never dropped.
    std::vector<Template> lootItems;
    std::vector<float> lootItemProbabilities;

    // The coin, gem and blood-bag templates are the game manager's; without a manager only the
    // extra items drop.
    void DropLoot() override;
    std::vector<Template>& dropTemplates() override { return lootItems; }
    Routine continuouslyDrop(Template item, int count);

private:
    bool roll(float probability);
    Vec3 scatteredPosition();
};

}  // namespace minicade
