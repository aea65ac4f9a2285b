#include "support/BenchScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/arena/ArenaEnemies.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHitBox.h"
#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"
#include "weapons/RotatingBullet.h"
#include "weapons/RotatingBulletWeapon.h"

namespace minicade::bench {

BenchDataFolder::BenchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "minicade-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    setenv("MINICADE_DATA_DIR", folder_.c_str(), 1);
    Settings::reset();
    Settings::set("server", "http://127.0.0.1:1");
}

BenchDataFolder::~BenchDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    Settings::reset();
}

BenchArena::BenchArena() {
    auto& ui = engine.createObject("UIManager").addComponent<UIManager>();
    auto& texts = engine.createObject("texts").addComponent<FloatingTextManager>();
    ui.floatingTextManager = texts;
    auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
    GameObject& camera = engine.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.addComponent<Camera>().orthographicSize(30);
    GameObject& p = engine.createObject("Player");
    p.tag("Fighter");
    p.layer(layers::Player);
    p.addComponent<BoxCollider>(Vec2{0.4f, 0.4f});
    player = &p.addComponent<Player>();
    player->_maxHitPoint = 1'000'000'000;
    player->enableHpRegen = false;
    Template manager{"GameManager", [this, &ui, &saves](GameObject& o) {
                         auto& g = o.addComponent<GameManager>();
                         g.progress().xpTable = {1'000'000'000};
                         g.player = player;
                         g.UIManager = ui;
                         g.SaveManager = saves;
                         g.networkingEnabled = false;
                         g.heartbeat().heartbeatEnabled = false;
                     }};
    game = engine.instantiate(manager).component<GameManager>();
}

namespace {

// ---------------------------------------------------------------- templates

// A chaser as the enemy tests build it: a solid box, the enemy, and a hit box child that hurts the
// player. `hitPoints` high enough keeps a crowd's size fixed under fire.
Template chaserTemplate(int hitPoints, bool quietHitBox = false) {
    return {"Enemy", [hitPoints, quietHitBox](GameObject& o) {
                o.tag("Fighter");
                o.layer(layers::Enemy);
                o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                auto& e = o.addComponent<main::Enemy>();
                e.triggerLength = 1000;
                e.chaseLength = 1000;
                e.minChaseDistance = 0.3f;
                e._maxHitPoint = hitPoints;
                e.enableHpRegen = false;
                GameObject& box = o.engine().createObject("HitBox", &o);
                box.layer(layers::Enemy);
                auto& boxCollider = box.addComponent<BoxCollider>(Vec2{0.6f, 0.6f});
                boxCollider.isTrigger(true);
                // The hit box finds the player by its overlap check; silent, it keeps no pairs.
                if (quietHitBox) boxCollider.reportsContacts(false);
                auto& hit = box.addComponent<EnemyHitBox>();
                hit.filter = ContactFilter::layers(layerMask("Player"));
                hit.spreadFirstCheck = true;
                e.enemyHitBox = hit;
            }};
}

}  // namespace

// The real arena templates once the content has them; the chaser until then. MINICADE_BENCH_CHASER
// picks the chaser anyway (for figures comparable with runs before the templates existed), and
// MINICADE_BENCH_QUIET_HITBOXES makes its hit box take no part in trigger contacts.
std::vector<Template> swarmTemplates() {
    const auto& real = content::arenaEnemyTemplates();
    if (!real.empty() && !std::getenv("MINICADE_BENCH_CHASER")) return real;
    return {chaserTemplate(1'000'000, std::getenv("MINICADE_BENCH_QUIET_HITBOXES") != nullptr)};
}

Template projectileTemplate(const char* name, int layer, const char* sprite) {
    return {name, [layer, sprite](GameObject& o) {
                o.tag("Bullet");
                o.layer(layer);
                o.addComponent<CircleCollider>(0.1f).isTrigger(true);
                if (sprite) o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get(sprite)).sortingLayer("Effects");
                auto& fs = o.addComponent<FlamingSword>();
                fs.filter = ContactFilter::layers(layer == layers::Bullet ? layerMask("Player") : layerMask("Enemy"));
            }};
}

namespace {

// The arena's own chaser (as the waves bring it), with hit points high enough that the crowd's
// size stays fixed under fire; the test-style chaser where the content has no templates.
Template sturdyArenaChaser() {
    const auto& real = content::arenaEnemyTemplates();
    if (real.empty() || std::getenv("MINICADE_BENCH_CHASER")) return chaserTemplate(1'000'000);
    Template chaser = real[0];
    return {chaser.name, [chaser](GameObject& o) {
                chaser.build(o);
                o.component<main::Enemy>()->_maxHitPoint = 1'000'000;
            }};
}

}  // namespace

// A shooter: the chaser with a ranged weapon that fires `perShot` projectiles in a ring every
// `cooldown` seconds; they fly `seconds` before they go back to the enemy bullet pool. Shooters
// start firing at times spread over one cooldown, as enemies brought by waves do: all firing in
// the same frame, every projectile would step in the same frames, and the median frame would be
// one in which none does.
constexpr float kShotSpeed = 1.5f;
Template shooterTemplate(const RainPlan& plan, const char* sprite) {
    Template chaser = sturdyArenaChaser();
    auto built = std::make_shared<int>(0);
    return {"Enemy shooter", [chaser, plan, sprite, built](GameObject& o) {
                chaser.build(o);
                // Golden-ratio steps: any number of shooters spreads evenly over the cooldown.
                float phase = std::fmod(static_cast<float>((*built)++) * 0.618034f, 1.f);
                GameObject& gun = o.engine().createObject("gun", &o);
                gun.layer(layers::Weapon);
                auto& w = gun.addComponent<RangedWeapon>();
                w.name = "enemy_gun";
                w.owner = Ref<GameObject>(o);
                w.autoAttack = true;
                w.autoTarget = false;
                w.enableCollisionChecking = false;
                w.m_swingCoolDown = plan.cooldown;
                w.startAttackDelay = phase * plan.cooldown;
                w._bulletSpeed = kShotSpeed;
                w._shootDistance = kShotSpeed * plan.seconds;
                w.fullModeText = "bc=" + std::to_string(plan.perShot) +
                                 ",sba=" + std::to_string(360.f / static_cast<float>(plan.perShot));
                w.bullet = projectileTemplate("enemy bullet", layers::Bullet, sprite);
                w.ammoPerShot = 0;  // as the arena's enemy weapons: ammunition would run out at 20 s
            }};
}

void armPlayer(BenchArena& arena, bool sprites) {
    struct Gun {
        const char* name;
        float cooldown;
        int count;
    };
    const Gun guns[] = {{"amulet", 0.5f, 3}, {"throwing_gossip", 0.7f, 2}, {"icepick_gun", 0.4f, 1}, {"sword", 0.8f, 1}};
    Player& player = *arena.player;
    for (const Gun& g : guns) {
        GameObject& o = arena.engine.createObject(std::string(g.name) + " weapon", &player.gameObject());
        o.layer(layers::Weapon);
        auto& w = o.addComponent<RangedWeapon>();
        w.name = g.name;
        w.owner = Ref<GameObject>(player.gameObject());
        w.autoAttack = true;
        w.autoTarget = false;
        w.enableCollisionChecking = false;
        w.m_swingCoolDown = g.cooldown;
        w.m_instantBulletCount = g.count;
        w.ammoPerShot = 0;  // as the arena's weapons: the default rounds would end the fire at 16 to 32 s
        w.bullet = projectileTemplate(g.name, layers::Default, sprites ? "bullet_rune" : nullptr);
    }
    GameObject& ring = arena.engine.createObject("rotating_gossip weapon", &player.gameObject());
    ring.layer(layers::Weapon);
    auto& r = ring.addComponent<RotatingBulletWeapon>();
    r.name = "rotating_gossip";
    r.owner = Ref<GameObject>(player.gameObject());
    r.autoTarget = false;
    r.enableCollisionChecking = false;
    r.m_instantBulletCount = 4;
    r.bullet = {"orb", [sprites](GameObject& b) {
                    b.layer(layers::Default);
                    b.addComponent<CircleCollider>(0.2f).isTrigger(true);
                    if (sprites) b.addComponent<SpriteRenderer>(b.engine().system<SpriteLibrary>().get("bullet_gossip"));
                    auto& orb = b.addComponent<RotatingBullet>();
                    orb.lifeTime = 1e9f;
                    orb.filter = ContactFilter::layers(layerMask("Enemy"));
                }};
}

std::vector<GameObject*> spawnCrowd(Engine& engine, EnemyPools& pools, int kind, int count, float innerRadius,
                                    float outerRadius) {
    std::vector<GameObject*> crowd;
    crowd.reserve(static_cast<size_t>(count));
    int templates = static_cast<int>(pools.templateCount());
    for (int i = 0; i < count; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even disc
        float share = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        float radius = innerRadius + (outerRadius - innerRadius) * share;
        Vec3 at{radius * std::cos(angle), radius * std::sin(angle), 0};
        bool reused = false;
        if (GameObject* o = pools.take(kind < 0 ? i % templates : kind, at, reused)) crowd.push_back(o);
    }
    engine.step();
    return crowd;
}

size_t flyingProjectiles(const Engine& engine) { return engine.findObjectsOfType<FlamingSword>().size(); }


RainPlan rainFor(int projectiles, int shooters) {
    RainPlan plan{0, 20, 0.5f, 4};
    if (shooters > 0) {
        plan.shooters = shooters;
        plan.perShot = std::max(1, static_cast<int>(static_cast<float>(projectiles) * plan.cooldown / plan.seconds /
                                                    static_cast<float>(shooters)));
        return plan;
    }
    int perShooter = static_cast<int>(static_cast<float>(plan.perShot) * plan.seconds / plan.cooldown);
    plan.shooters = std::max(1, projectiles / perShooter);
    return plan;
}

void settleRain(Engine& engine, const RainPlan& plan) { engine.runFor(2 * plan.cooldown + 2 * plan.seconds + 1); }

Storm buildStorm(BenchArena& arena, const StormPlan& plan) {
    Storm storm;
    armPlayer(arena, plan.sprites);
    storm.rain = rainFor(plan.projectiles, plan.shooters);
    const char* enemyShot = plan.sprites ? "enemy_bullet" : nullptr;
    std::vector<Template> templates = {shooterTemplate(storm.rain, enemyShot), sturdyArenaChaser()};
    storm.pools = std::make_unique<EnemyPools>(arena.engine, templates);
    storm.shooters = spawnCrowd(arena.engine, *storm.pools, 0, storm.rain.shooters, 1, 4.5f);
    for (GameObject* o : storm.shooters) o->component<main::Enemy>()->enableChasing = false;
    // The chasers: the rest of the crowd, from the second template, about one per square unit
    // from 6 units out.
    const int chaserCount = std::max(0, plan.enemies - static_cast<int>(storm.shooters.size()));
    const float outer = std::sqrt(36 + static_cast<float>(chaserCount) / (0.96f * 3.14159f));
    for (int i = 0; i < chaserCount; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;
        float radius = 6 + (outer - 6) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(chaserCount));
        bool reused = false;
        if (GameObject* o = storm.pools->take(1, {radius * std::cos(angle), radius * std::sin(angle), 0}, reused))
            storm.chasers.push_back(o);
    }
    settleRain(arena.engine, storm.rain);
    return storm;
}

}  // namespace minicade::bench
