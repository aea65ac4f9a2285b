/*
 * Assembles the tap game's walkers from components and ties these together with signals. tapWalker
 * returns a recipe that picks a kind when an object is made and passes it to buildWalker. From
 * then on a tap goes from the sensor to PlayerTap, contact with the hero pushes the walker back,
 * and a defeat is reported to the TapRun, which is looked up at that moment.
 */
#include "content/tap/TapEnemies.h"

#include "content/tap/TapLoot.h"
#include "content/tap/TapRun.h"
#include "enemies/TapToDamageActors.h"
#include "enemies/TapToDamageCause.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::content {

namespace {

// A walker that reaches the hero steps back, so it hurts again only after coming back in.
constexpr float kRecoilDuration = 0.8f, kRecoilStrength = 2;
// A tap's spark stays this long.
constexpr float kSparkSeconds = 0.25f;

// Falls evenly from 1 at t = 0 through 0.5 at the half to 0 at t = 1.
float fading(float t) { return 1 - t; }

// Hurts the hero on contact (as its DamageArea does) and recoils from it.
class ContactRecoil : public Component {
public:
    void onContactEnter(Collider& other) override {
        // The hero is known by its object name, here and where a walker gets its target, so
        // renaming it would break both.
        if (other.gameObject().name() != "Hero") return;
        if (auto* move = gameObject().component<EnemyMovement>()) move->PushBack(kRecoilDuration, kRecoilStrength, fading);
    }
};

// Tells the run of the defeat once, though a Life may be defeated again by a late tap.
class DefeatCount : public Component {
public:
    void onStart() override {
        if (auto* life = gameObject().component<Life>())
            life->Defeated.addListener([this](Life&) {
                if (counted_) return;
                counted_ = true;
                if (TapRun* run = engine().findObjectOfType<TapRun>()) run->enemyDefeated();
            });
    }

private:
    bool counted_ = false;
};

Template spark() {
    return {"TapSpark", [](GameObject& o) {
                auto& r = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get("tap_spark"));
                r.sortingOrder(50);
                o.engine().destroy(o, kSparkSeconds);
            }};
}

void addTap(GameObject& o) {
    auto& sensor = o.addComponent<PointerDownSensor>();
    auto& effect = o.addComponent<DamageEffect>();
    auto& tap = o.addComponent<PlayerTap>();
    tap.damage = 1;
    tap.damageEffect = effect;
    tap.damageVFX = spark();
    // The lambda keeps tap by reference, which holds because tap and sensor are components of the
    // same object. The hit is handled before the sound, and without a run it is merely silent.
    sensor.SensorTriggered.addListener([&tap](const SensorSignal& s) {
        tap.DamageCauseSignalDetected(s);
        if (TapRun* run = tap.engine().findObjectOfType<TapRun>()) run->playSound("tap_hit");
    });
}

void addLoot(GameObject& o) {
    auto& loot = o.addComponent<Loot>();
    Random& random = o.engine().random();
    // The two draws are independent, so a walker can carry both: 0.35 * 0.12 = 0.042, about 4 in
    // 100, while about 57 in 100 carry nothing.
    if (random.value() < kTapCoinChance) loot.loot.push_back(tapLootTemplate(TapLootKind::Coin));
    if (random.value() < kTapHeartChance) loot.loot.push_back(tapLootTemplate(TapLootKind::Heart));
}

void buildWalker(GameObject& o, const TapEnemyKind& kind) {
    o.layer(kTapEnemyLayer);
    auto& sprite = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get(kind.sprite));
    sprite.sortingOrder(10);
    o.addComponent<CircleCollider>(0.45f).isTrigger(true);
    o.addComponent<Life>()._life = kind.life;
    addTap(o);
    o.addComponent<DamageArea>().damage = kTapContactDamage;
    o.addComponent<ContactRecoil>();
    auto& move = o.addComponent<EnemyMovement>();
    // Walkers of one kind differ a little, so a crowd spreads out.
    move.speed = kind.speed * o.engine().random().range(0.85f, 1.15f);
    // Looked up once, so the hero has to be in the scene before its walkers are made.
    move.target = o.engine().find("Hero");
    addLoot(o);
    o.addComponent<DefeatCount>();
    o.addComponent<Assets::Features::Enemies::Scripts::Enemy>();
}

}  // namespace

const std::vector<TapEnemyKind>& tapEnemyKinds() {
    // The indices given to tapWalker count in this order, so moving an entry changes what existing
    // lists produce.
    static const std::vector<TapEnemyKind> kinds = {
        {"slime", "enemy_slime", 2, 0.9f},
        {"bat", "enemy_bat", 1, 1.6f},
        {"skeleton", "enemy_skeleton", 4, 0.6f},
    };
    return kinds;
}

Template tapWalker(std::vector<int> kinds) {
    return {"TapEnemy", [kinds](GameObject& o) {
                // An empty list gives index 0, the slime. Repeats weight the draw: {0, 0, 1} holds
                // the slime twice and the bat once. Each index must be from 0 to one below the
                // number of kinds.
                int pick = kinds.empty() ? 0 : kinds[static_cast<size_t>(o.engine().random().range(0, static_cast<int>(kinds.size())))];
                const TapEnemyKind& kind = tapEnemyKinds()[static_cast<size_t>(pick)];
                o.name("TapEnemy " + kind.name);
                buildWalker(o, kind);
            }};
}

}  // namespace minicade::content
