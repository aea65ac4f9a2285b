#pragma once
// Keeps the player's projectiles for reuse: one pool per projectile template (and per parent, for
// projectiles that fly as a child of their owner), so that a weapon firing all game long does not
// build and destroy an object tree at every shot.
//
// To the game a reused projectile is a new one: it takes the template's look and placement again,
// its firing weapon forgets it as it forgets a destroyed one, and it resets at the next frame's
// start, where a new instance would take its start step.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/ObjectPool.h"
#include "platform/Ref.h"

namespace minicade {

class Engine;
class FlamingSword;

class ProjectilePools : public EngineSystem {
public:
    explicit ProjectilePools(Engine& engine) : engine_(engine) {}

    // A projectile of `bullet` at `position` (or, with `parent`, as its child in the template's
    // local placement): a pooled one when there is one, else a new instance. `reused` says which.
    GameObject& take(const Template& bullet, Vec3 position, GameObject* parent, bool& reused);
    // Back into its pool; false (nothing done) for an object no pool of these made.
    bool release(GameObject& projectile);
    // A reused projectile's reset, at the next frame's start.
    void resetAtStart(FlamingSword& projectile);

    void frameStart() override;

    // Instances built so far, over all pools.
    size_t created() const;

private:
    Engine& engine_;
    using Key = std::pair<std::string, uint64_t>;
    // Orders keys by name, then parent, and finds one by a name it does not copy.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const int order = std::string_view(a.first).compare(std::string_view(b.first));
            return order < 0 || (order == 0 && a.second < b.second);
        }
    };
    ObjectPool& poolFor(const Template& bullet, GameObject* parent);

    // By template name and parent object (0 for none).
    std::map<Key, ObjectPool, KeyLess> pools_;
    std::vector<Ref<FlamingSword>> dueResets_, resetting_;
};

}  // namespace minicade
