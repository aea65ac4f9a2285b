#pragma once
// Keeps inactive instances of one template for reuse. `take` activates a pooled instance (or
// builds a new one) at a position; `release` deactivates it and keeps it. Instances destroyed
// while pooled are skipped, a second release of the same instance is ignored, and an object
// this pool did not create is refused.
#include <cstdint>
#include <vector>

#include "platform/Engine.h"

namespace minicade {

class ObjectPool {
public:
    ObjectPool(Engine& engine, Template t, GameObject* parent = nullptr);

    GameObject& take(Vec3 position, float rotation = 0);
    // An instance under the pool's parent where the template places it (its local placement), as
    // Engine::instantiate(template, parent) builds one.
    GameObject& takeInPlace();
    // False (nothing done) for an object of another pool or none.
    bool release(GameObject& o);
    // Builds inactive instances ahead of need.
    void prewarm(int count);
    bool owns(const GameObject& o) const;

    size_t available() const;
    size_t created() const { return created_; }
    const Template& source() const { return template_; }

private:
    GameObject& build(bool active, bool inPlace = false);
    GameObject* takeFree();

    Engine& engine_;
    Template template_;
    Ref<GameObject> parent_;
    bool hasParent_;
    uint64_t id_;
    std::vector<Ref<GameObject>> free_;
    size_t created_ = 0;
    // The template's local placement under the parent, as the last instance built in place had it.
    Vec3 placedAt_{};
    float placedRotation_ = 0;
};

}  // namespace minicade
