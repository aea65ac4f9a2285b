#pragma once
// The enemies' bullets, pooled one pool per template, so a weapon never gets another template's
// bullet back.
#include <map>
#include <string>

#include "platform/ObjectPool.h"

namespace minicade {

class Engine;
class GameObject;
struct Template;

class EnemyBulletPools {
public:
    // A bullet of `bulletPrefab`'s kind from its pool, or a new one; its sprite and collider on.
    GameObject* takeBullet(Engine& engine, const Template& bulletPrefab);
    // Back into the pool it came from; an object from no pool is destroyed (logged).
    void releaseBullet(Engine& engine, GameObject& bullet);

private:
    std::map<std::string, ObjectPool> pools_;
};

}  // namespace minicade
