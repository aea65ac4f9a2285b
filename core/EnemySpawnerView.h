#pragma once
// What the player reads from the arena's enemy spawner: the live enemies, nearest first after a
// sort, and the rectangle in which things are scattered. The spawner registers itself as
// `instance` when it is created and clears it when it goes; without one the arena has no targets
// (aiming falls back to the mouse, the lightning waits) and nothing is scattered.
#include <array>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class EnemySpawnerView {
public:
    inline static EnemySpawnerView* instance = nullptr;

    virtual ~EnemySpawnerView() = default;

    // Drops the entries that are gone, inactive or dead and sorts the rest by distance to `position`.
    virtual void sortEnemiesByDistance(Vec3 position) = 0;
    // The list as the last sort left it (entries may have gone since).
    virtual const std::vector<Ref<GameObject>>& liveEnemies() const = 0;
    // x and y ranges of the scatter rectangle, each drawn between its first and second value.
    virtual std::array<float, 2> horizontalRange() const = 0;
    virtual std::array<float, 2> verticalRange() const = 0;
};

}  // namespace minicade
