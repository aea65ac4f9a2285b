// The player in a headless arena: start, dodge, lightning, rage, damage and immunity, death and
// respawn, weapon switching, aiming and the map border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/EnemySpawnerView.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "core/SlashLight.h"
#include "core/Stamina.h"
#include "core/Trail.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/services/Settings.h"
#include "platform/tilemap/TileLibrary.h"
#include "platform/tilemap/Tilemap.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/skills/SkillFixtures.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

using testsupport::skill;

// Stands in for the wave spawner: a fixed list of enemy objects, sorted on request.
struct FakeSpawner : Component, EnemySpawnerView {
    // Refs test false once their object is destroyed, but they stay in the list until the next
    // sort removes them.
    std::vector<Ref<GameObject>> enemies;
    void sortEnemiesByDistance(Vec3 p) override {
        // Dead entries go first, because the comparison below dereferences both of its arguments.
        std::erase_if(enemies, [](const Ref<GameObject>& e) { return !e; });
        // A stable sort keeps enemies at equal distance in the order they were added, which makes
        // the nearest one predictable.
        std::stable_sort(enemies.begin(), enemies.end(), [p](const Ref<GameObject>& a, const Ref<GameObject>& b) {
            return Vec3::distance(a->transform().position(), p) < Vec3::distance(b->transform().position(), p);
        });
    }
    const std::vector<Ref<GameObject>>& liveEnemies() const override { return enemies; }
    // Together with verticalRange this is the rectangle over which the building items are
    // scattered.
    std::array<float, 2> horizontalRange() const override { return {-1, 1}; }
    std::array<float, 2> verticalRange() const override { return {-1, 1}; }
    // Registers when the component is added, before a frame runs, so the player can already find
    // the spawner in its start.
    void onCreate() override { instance = this; }
    void onDestroy() override {
        // Clears the pointer only if it is still this spawner's, so that a later one stays
        // registered.
        if (instance == this) instance = nullptr;
    }
};

// What a lightning strike was given.
struct StrikeRecord {
    Vec3 position, scale;
    int damage;
};
// Shared by the whole test program, so SetUp empties it before each test.
std::vector<StrikeRecord> strikes;

// Notes the strike as it starts, with what the player gave its slash.
struct StrikeRecorder : Component {
    // Recorded at the start and not on creation, because the player sets position, scale and
    // damage on the object after it has been made. The object must also carry a SlashLight, whose
    // pointer is dereferenced here.
    void onStart() override {
        strikes.push_back({transform().position(), transform().localScale(),
                           gameObject().component<SlashLight>()->damageValue});
    }
};

Template weaponTemplate(std::string name, bool autoTarget = false) {
    // The captures are copies, since the template is kept and run long after this call has
    // returned. The name is given twice: once to the template, for looking it up, and once to the
    // Weapon itself.
    return {name, [name, autoTarget](GameObject& o) {
                auto& w = o.addComponent<Weapon>();
                w.name = name;
                w.autoTarget = autoTarget;
            }};
}

struct PlayerArena : ::testing::Test {
    // Declared before the engine and so destroyed after it: the folder outlives the components
    // that save into it.
    testsupport::TempDataFolder data;
    // 1/16 s frames keep every time sum exact, so the immunity edge can be hit exactly.
    Engine engine{EngineOptions{.frameTime = 0.0625f}};
    GameManager* game = nullptr;
    SaveManager* saves = nullptr;
    Player* player = nullptr;
    FakeSpawner* spawner = nullptr;

    // Runs no frame, so nothing has started when a test body begins. Tests change fields,
    // templates or the stored profile first and then step the engine themselves to let the player
    // start with them.
    void SetUp() override {
        // Settings are shared by the whole process, so they are reset both here and in TearDown.
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
        strikes.clear();
        engine.createObject("UIManager").addComponent<UIManager>();
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
        saves->enableEncryption = false;
        // The builder reads saves when instantiate runs it, so the save manager must exist by
        // then.
        Template manager{"GameManager", [&](GameObject& o) {
                             auto& g = o.addComponent<GameManager>();
                             g.networkingEnabled = false;
                             g.SaveManager = saves;
                         }};
        game = engine.instantiate(manager).component<GameManager>();
        spawner = &engine.createObject("Spawner").addComponent<FakeSpawner>();
        GameObject& body = engine.createObject("Player");
        body.addComponent<Stamina>();
        body.addComponent<CapsuleCollider>();
        player = &body.addComponent<Player>();
        // Weapons are parented to the hand when they are created, so it must be set before the
        // first frame.
        player->hand = engine.createObject("Hand", &body);
        // Regeneration would change the exact hit points that the tests add up.
        player->enableHpRegen = false;
        player->_maxHitPoint = 100;
        // The first entry is the one created at start, unless a test asks for all of them.
        player->weapons = {weaponTemplate("gun"), weaponTemplate("amulet"), weaponTemplate("sword")};
    }
    void TearDown() override {
        // The engine is destroyed only after TearDown, and the spawner's onDestroy then finds a
        // pointer that is no longer its own and leaves it alone.
        EnemySpawnerView::instance = nullptr;
        Settings::reset();
    }

    // Key down and key up each get a frame of their own, so one press takes two frames. Tests that
    // count frames have to include them.
    void press(Key k) {
        engine.system<Input>().feed(InputEvent::keyDown(k));
        engine.step();
        engine.system<Input>().feed(InputEvent::keyUp(k));
        engine.step();
    }
    GameObject& enemyAt(Vec3 at) {
        GameObject& e = engine.createObject("enemy");
        e.transform().position(at);
        spawner->enemies.emplace_back(e);
        return e;
    }
    // Indexes the switchable weapons in list order; passive weapons are not among them. The player
    // must have started, or the list is still empty.
    Weapon* weaponAt(size_t i) { return player->weaponInstances[i]->component<Weapon>(); }
    // Damage goes in as a message by name and is handled before send returns, so a test can read
    // the hit points on the next line. It does not pass through the collider.
    void hit(int amount) {
        Damag d;
        d.damageAmount = amount;
        player->gameObject().send("ReceiveDamage", d);
    }
};

TEST_F(PlayerArena, StartAddsTalentsCreatesTheFirstWeaponAndHandsItTheProfile) {
    Save profile;
    profile.rage = 50;
    profile.WeaponLevel = 3;
    // The talent adds 20 to the base of 100, which gives the 120 expected below.
    profile.talentSkills = {skill("max_hp", 20)};
    ASSERT_TRUE(saves->SaveGame(profile));
    player->passiveWeapons = {weaponTemplate("aura")};
    int changes = 0;
    player->currentWeaponChanged.addListener([&] { ++changes; });
    // The profile, the passive weapon and the listener all have to be in place before this frame,
    // in which the player starts.
    engine.step();

    EXPECT_EQ(player->maxHitPoint(), 120);
    EXPECT_EQ(player->hitPoint(), 120);
    ASSERT_EQ(player->weaponInstances.size(), 1u);  // the passive weapon is held but never switched
    Weapon* first = weaponAt(0);
    EXPECT_EQ(first->name, "gun");
    EXPECT_EQ(first->owner.get(), &player->gameObject());
    EXPECT_EQ(&first->transform().parent()->gameObject(), player->hand.get());
    EXPECT_EQ(game->weapon.get(), first);
    // The profile came in before any weapon existed: its full rage and weapon level reach the first.
    EXPECT_TRUE(first->CanRageSkill);
    EXPECT_EQ(first->weaponLevel, 3);
    // Two weapons are created, but the change is announced once, for the switchable one.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(game->player.get(), player);
}

TEST_F(PlayerArena, LevelUpsRaiseTheBaseByTenWithoutCompoundingThePercentageSkills) {
    struct Case {
        const char* what;
        std::vector<Skill> skills;
        int afterOne, afterTen;
    };
    // In the second case one level raises the base to 110: 110 * 1.5 = 165, plus 20.7 is 185.7,
    // kept as 185. Ten levels give a base of 200: 300 + 20.7 = 320.7, kept as 320. If the
    // percentage were applied to the previous result instead of the base, the ten-level value
    // would be far higher.
    const Case cases[] = {
        {"no skills", {}, 110, 200},
        {"max_hp_percent 0.5 and max_hp 20.7", {skill("max_hp_percent", 0.5f), skill("max_hp", 20.7f)}, 185, 320},
    };
    player->addMaxHPOnLevelUp = true;
    for (const Case& c : cases) {
        // All cases share one player, so base and skills are put back before each. No frame runs
        // in this test, which means the player's start does not touch them either.
        player->_maxHitPoint = 100;
        player->skills = c.skills;
        player->OnLevelUp();
        EXPECT_EQ(player->maxHitPoint(), c.afterOne) << c.what;
        // Counts from 1 because the first of the ten level-ups has already been made above.
        for (int i = 1; i < 10; ++i) player->OnLevelUp();
        EXPECT_EQ(player->maxHitPoint(), c.afterTen) << c.what;
    }
}

TEST_F(PlayerArena, DodgeNeedsTheFullStaminaCostAndEndsAfterFourIntervals) {
    struct Case { int stamina; bool dodges; int left; };
    // The cost is 5: with 4 nothing happens and nothing is taken, 5 is just enough and leaves 0,
    // and 9 leaves 4.
    for (auto c : {Case{4, false, 4}, Case{5, true, 0}, Case{9, true, 4}}) {
        engine.step();
        auto* stamina = player->gameObject().component<Stamina>();
        stamina->value(c.stamina);
        engine.system<Input>().feed(InputEvent::keyDown(Key::Space));
        engine.step();
        EXPECT_EQ(player->isDodging, c.dodges) << c.stamina;
        EXPECT_EQ(stamina->value(), c.left) << c.stamina;
        if (c.dodges) {
            EXPECT_FLOAT_EQ(player->_speedMultiple, player->originalSpeedMultiple * 4);
        }
        // The key is released before the next round, so that its key down counts as a new press.
        engine.system<Input>().feed(InputEvent::keyUp(Key::Space));
        engine.runFor(0.11);  // 4 intervals of 0.025 s
        EXPECT_FALSE(player->isDodging);
        EXPECT_FLOAT_EQ(player->_speedMultiple, player->originalSpeedMultiple);
    }
}

TEST_F(PlayerArena, ADodgeShowsTheTrailAndLastsFourOfItsIntervals) {
    auto& trail = player->gameObject().addComponent<Trail>();
    // One interval is exactly one frame here, so the length of the dodge can be counted in frames.
    trail.generateTrailInterval = 0.0625f;
    engine.step();
    // The dodge begins in the first of the two frames that press runs; the second is the first
    // interval. Two more frames make three and the last one four, which ends the dodge.
    press(Key::Space);
    EXPECT_TRUE(player->isDodging);
    EXPECT_TRUE(trail.visible);
    engine.runFrames(2);  // 3 of the 4 one-frame intervals since the dodge began
    EXPECT_TRUE(player->isDodging);
    engine.runFrames(1);
    EXPECT_FALSE(player->isDodging);
    EXPECT_FALSE(trail.visible);
}

TEST_F(PlayerArena, LightningStrikesTheNearestAndOneMoreEveryCoolDownWhileAnEnemyIsNear) {
    game->scene().lightning = {"lightning", [](GameObject& o) {
                           o.addComponent<SlashLight>();
                           o.addComponent<StrikeRecorder>();
                       }};
    player->skills.push_back(skill("nearby_lightning", 10, 5, true, 3));
    // This enemy is the nearest by far; the three others stand at x = 10, 11 and 12, so a strike
    // can be told apart by its x alone.
    enemyAt({1, 0, 0});
    for (int i = 0; i < 3; ++i) enemyAt({10.f + i, 5, 0});
    engine.step();

    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_EQ(strikes[0].position, Vec3(1, 0, 0));
    // Which of the three far enemies gets the second strike is left open; it must only be another
    // one than the nearest.
    EXPECT_GE(strikes[1].position.x, 10);
    for (const auto& s : strikes) {
        EXPECT_EQ(s.damage, 20);
        EXPECT_EQ(s.scale, Vec3(1.3f, 1.3f, 1.3f));
    }
    engine.runFor(2.2);  // the next volley comes 3 / 1.3 = 2.31 s later
    EXPECT_EQ(strikes.size(), 2u);
    // 2.2 + 0.2 = 2.4 s is past the 2.31 s of the cooldown, so one more volley of two has fallen.
    engine.runFor(0.2);
    EXPECT_EQ(strikes.size(), 4u);

    // A single enemy, moved out of reach and back: no strike while far, one strike when near.
    spawner->enemies.resize(1);
    // The other three objects still exist, but the spawner no longer lists them, so they can draw
    // no lightning.
    spawner->enemies[0]->transform().position({3, 0, 0});
    strikes.clear();
    // Longer than a cooldown, so a volley falls due while the enemy is out of reach and must be
    // left out.
    engine.runFor(3);
    EXPECT_TRUE(strikes.empty());
    spawner->enemies[0]->transform().position({0.5f, 0, 0});
    // Shorter than a cooldown, so only one volley fits in. With a single enemy it holds one strike
    // and not two on the same target.
    engine.runFor(1.1);
    EXPECT_EQ(strikes.size(), 1u);
}

TEST_F(PlayerArena, RageCapsAtTheMaximumAndFlagsTheCurrentWeapon) {
    engine.runFor(1);  // past the immunity window at game time 0
    player->rage = 45;
    // 45 + 12 would be 57; the rage stops at its maximum of 50, and reaching it is what flags the
    // weapon.
    hit(12);
    EXPECT_EQ(player->rage, 50);
    EXPECT_TRUE(weaponAt(0)->CanRageSkill);
    // The pause lets the immunity from the previous hit run out; a hit inside it would be ignored
    // and the sums below would not add up.
    engine.runFor(0.5);
    hit(3);
    EXPECT_EQ(player->rage, 50);

    // While the weapon rages, damage taken adds no rage.
    player->rage = 10;
    weaponAt(0)->raging = true;
    engine.runFor(0.5);
    hit(5);
    EXPECT_EQ(player->rage, 10);
    // All three hits did count: 100 - 12 - 3 - 5 = 80. Only the gain in rage was held back.
    EXPECT_EQ(player->hitPoint(), 80);
}

TEST_F(PlayerArena, ImmunityLastsStrictlyLongerThanImmuneTime) {
    // 0.25 = 4 * 0.0625 without rounding, so the frame that lands exactly on the limit can be
    // tested.
    player->ImmuneTime = 0.25f;  // four frames
    auto& volume = engine.createObject("DamagedVolume").addComponent<PostProcessVolume>();
    game->scene().playerDamagedVolume = volume;
    // Moves away from game time 0, where the player counts as just hit and would ignore the first
    // hit.
    engine.runFor(1);
    auto* capsule = player->gameObject().component<CapsuleCollider>();
    hit(10);
    EXPECT_EQ(player->hitPoint(), 90);
    EXPECT_TRUE(player->isImmune);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FLOAT_EQ(player->spriteNormalColor.a, 0.3f);
    EXPECT_EQ(volume.weight(), 1);  // the damage flash, for half a second
    engine.runFrames(4);  // exactly ImmuneTime later: still immune
    // The collider is off, but this hit arrives as a message, so it is the immunity check itself
    // that turns it away.
    hit(10);
    EXPECT_EQ(player->hitPoint(), 90);
    // The fifth frame is at 0.3125 s, the first one beyond the limit.
    engine.runFrames(1);
    EXPECT_FALSE(player->isImmune);  // ended after all updates of that frame
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FLOAT_EQ(player->spriteNormalColor.a, 1);
    hit(10);
    EXPECT_EQ(player->hitPoint(), 80);
    // More than half a second has passed since the first hit, yet the flash is still on: the
    // second hit started its half second anew.
    engine.runFor(0.3);
    EXPECT_EQ(volume.weight(), 1);
    engine.runFor(0.3);
    EXPECT_EQ(volume.weight(), 0);
}

TEST_F(PlayerArena, DeathPausesLaysThePlayerDownAndAutoRespawnRevivesImmune) {
    player->autoRespawnAfterDeath = true;
    engine.runFor(1);
    game->networkingEnabled = true;  // the report goes to a closed port; only its sending is seen
    // Captures from here on, so it must be set up before the hit whose message is looked for.
    LogCapture log;
    // Far more than the player has left; the hit points stop at 0 and do not go negative.
    hit(500);
    EXPECT_TRUE(log.contains("call api /death"));
    // Switched off again so that the respawn later in the test sends nothing.
    game->networkingEnabled = false;
    EXPECT_EQ(player->hitPoint(), 0);
    EXPECT_FALSE(player->isAlive);
    EXPECT_EQ(player->transform().localRotation(), 90);
    EXPECT_EQ(engine.time().timeScale(), 0);
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    hit(5);  // the dead take no more damage
    EXPECT_EQ(player->hitPoint(), 0);

    engine.runFrames(200);  // paused: the 6 s wait stands still
    EXPECT_FALSE(player->isAlive);
    // The scale is set directly to let the wait run on; the respawn does not start by itself while
    // the game is paused.
    engine.time().timeScale(1);
    engine.runFor(6.1);
    EXPECT_TRUE(player->isAlive);
    EXPECT_EQ(player->hitPoint(), 100);
    EXPECT_EQ(player->transform().localRotation(), 0);
    EXPECT_EQ(game->revives().currentReviveTimes, 1);
    EXPECT_TRUE(player->isImmune);
    // The player is back at full hit points, so a hit that got through would show as 90.
    hit(10);
    EXPECT_EQ(player->hitPoint(), 100);  // the respawn's immunity holds
}

TEST_F(PlayerArena, HeldKeysWalkOnTheTickAndZTogglesTheFlashLight) {
    GameObject& light = engine.createObject("FlashLight");
    player->flashLight = light;
    player->_speedMultiple = 2;
    engine.step();
    engine.system<Input>().feed(InputEvent::keyDown(Key::D));
    engine.runFor(1);
    EXPECT_EQ(player->last_x_speed, 1);
    engine.system<Input>().feed(InputEvent::keyUp(Key::D));
    // Walking is worked out on a tick and not when the key changes, so a moment has to pass before
    // the speed drops to 0.
    engine.runFor(0.1);
    EXPECT_EQ(player->last_x_speed, 0);
    EXPECT_GT(player->transform().position().x, 0);
    EXPECT_EQ(player->transform().position().y, 0);
    // The direction outlives the key press; it is what weapons aim along once the player stands
    // still.
    EXPECT_EQ(player->lastTryMoveDirection, Vec2(1, 0));

    // The light is created active, so the first press turns it off and the second one on again.
    press(Key::Z);
    EXPECT_FALSE(light.activeSelf());
    press(Key::Z);
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(PlayerArena, QSwitchesToTheNextWeaponAndWrapsAround) {
    // Creates all three weapons in the first frame, of which only the first is left active.
    player->createAllWeaponsAtStart = true;
    engine.step();
    ASSERT_EQ(player->weaponInstances.size(), 3u);
    EXPECT_TRUE(player->weaponInstances[0]->activeSelf());
    EXPECT_FALSE(player->weaponInstances[2]->activeSelf());
    struct Case { int from, to; };
    // Starts with the step from the last index back to 0, the one place where adding one is not
    // enough.
    for (auto c : {Case{2, 0}, Case{0, 1}, Case{1, 2}}) {
        // The starting state is set by hand, so that each round depends only on its own key press
        // and not on the round before.
        for (auto& w : player->weaponInstances) w->setActive(false);
        player->currentWeaponIndex = c.from;
        player->weaponInstances[static_cast<size_t>(c.from)]->setActive(true);
        press(Key::Q);
        EXPECT_EQ(player->currentWeaponIndex, c.to);
        EXPECT_TRUE(player->weaponInstances[static_cast<size_t>(c.to)]->activeSelf());
        EXPECT_FALSE(player->weaponInstances[static_cast<size_t>(c.from)]->activeSelf());
        EXPECT_EQ(game->weapon.get(), weaponAt(static_cast<size_t>(c.to)));
    }
}

TEST_F(PlayerArena, BadWeaponsAndMissingPiecesAreLoggedNotFatal) {
    player->createAllWeaponsAtStart = true;
    // The middle template builds an object without a Weapon. It is skipped rather than kept as an
    // empty slot, so the sword moves up to index 1.
    player->weapons = {weaponTemplate("gun"), Template{"broken", [](GameObject&) {}}, weaponTemplate("sword")};
    player->enableRestrictInsideMapBorder = true;
    LogCapture log;
    engine.step();
    ASSERT_EQ(player->weaponInstances.size(), 2u);  // the template without a weapon is left out
    EXPECT_EQ(weaponAt(1)->name, "sword");
    // createWeapon looks a template up by name; an unknown name gives a null pointer, which
    // callers must check.
    EXPECT_EQ(player->createWeapon("nothing"), nullptr);
    EXPECT_NE(player->createWeapon("sword"), nullptr);
    press(Key::F);  // no inventory
    player->SwapSprite(7);
    engine.runFor(0.3);  // no map corner markers
    EXPECT_TRUE(log.contains("inventory"));
    EXPECT_TRUE(log.contains("player sprite 7"));
    EXPECT_TRUE(log.contains("map corner markers"));

    // With an empty list there is no next index to wrap to, so the key press must end in a log
    // message.
    player->weaponInstances.clear();
    press(Key::Q);
    EXPECT_TRUE(log.contains("no weapon to switch"));
}

TEST_F(PlayerArena, ReplacingTheWeaponKeepsItsSlashAndItsPlaceInTheList) {
    engine.step();
    Weapon* old = weaponAt(0);
    // Only the name matters here: the new weapon's own slash is unnamed, so finding this name on
    // it shows that the slash was carried over.
    old->slashLight = {"slash", nullptr};
    // The pointer to the old weapon is not used after this call, since its place in the list
    // passes to the new one.
    player->ChangeWeapon(weaponTemplate("sword"));
    engine.step();
    ASSERT_EQ(player->weaponInstances.size(), 1u);
    Weapon* now = weaponAt(0);
    EXPECT_EQ(now->name, "sword");
    EXPECT_EQ(now->slashLight.name, "slash");
    EXPECT_EQ(game->weapon.get(), now);
}

TEST_F(PlayerArena, WeaponsAimAlongTheMoveDirectionOrAtTheNearestEnemy) {
    game->isMobile = true;
    player->createAllWeaponsAtStart = true;
    player->weapons = {weaponTemplate("gun"), weaponTemplate("amulet")};
    engine.step();
    // Only the first weapon is active after the start; the second has to be switched on to be
    // turned as well.
    player->weaponInstances[1]->setActive(true);
    player->lastTryMoveDirection = {1, 1};  // base angle atan2(-1, -1) = -135: not mirrored, +180
    engine.step();
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(player->weaponInstances[i]->transform().localRotation(), 45, 1e-4) << i;
    EXPECT_GT(player->transform().localScale().x, 0);

    // The base angle is that of the reversed direction: atan2(0, 1) = 0. It lies within -90 ...
    // 90, so the sign of the x scale flips, while the direction {1, 1} above left it positive.
    player->lastTryMoveDirection = {-1, 0};  // base angle 0: the player mirrors, no correction
    engine.step();
    EXPECT_LT(player->transform().localScale().x, 0);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(player->weaponInstances[i]->transform().localRotation(), 0, 1e-4) << i;

    // Auto-targeting weapons turn to the nearest enemy within 2 units; beyond that, the base angle.
    for (size_t i = 0; i < 2; ++i) weaponAt(i)->autoTarget = true;
    GameObject& enemy = enemyAt({0, -1.5f, 0});
    // Longer than one frame, to give the weapons time to take up the changed target.
    engine.runFor(0.1);
    for (size_t i = 0; i < 2; ++i)  // angle from the enemy back to the hand: 90
        EXPECT_NEAR(player->weaponInstances[i]->transform().localRotation(), 90, 1e-4) << i;
    // At 2.5 units the enemy is out of reach, so the weapons fall back to the base angle of 0 from
    // the move direction.
    enemy.transform().position({0, -2.5f, 0});
    engine.runFor(0.1);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(player->weaponInstances[i]->transform().localRotation(), 0, 1e-4) << i;
}

TEST_F(PlayerArena, LaterWeaponsSpreadOverTheNearestEnemiesButTheSwordTakesTheNearest) {
    game->isMobile = true;
    player->createAllWeaponsAtStart = true;
    player->weapons = {weaponTemplate("gun", true), weaponTemplate("amulet", true), weaponTemplate("sword", true)};
    enemyAt({0, -1, 0});  // nearest: seen at 90 degrees
    enemyAt({0, 1.5f, 0});  // second: seen at -90 degrees
    enemyAt({0, 5, 0});
    engine.step();
    for (auto& w : player->weaponInstances) w->setActive(true);
    // The second weapon changes its target between frames, so the test gathers the distinct angles
    // over many frames instead of expecting an order. Rounding to whole degrees removes the float
    // error that would split one angle into several entries.
    std::set<int> first, second, sword;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step();
        // The player is mirrored (angle 90 lies within -90 ... 90), so no 180-degree correction.
        first.insert(static_cast<int>(std::lround(player->weaponInstances[0]->transform().localRotation())));
        second.insert(static_cast<int>(std::lround(player->weaponInstances[1]->transform().localRotation())));
        sword.insert(static_cast<int>(std::lround(player->weaponInstances[2]->transform().localRotation())));
    }
    EXPECT_EQ(first, std::set<int>{90});
    EXPECT_EQ(second, (std::set<int>{90, -90}));
    // The sword stands third in the list, where another weapon would spread its aim; it is kept on
    // the nearest enemy regardless of its place.
    EXPECT_EQ(sword, std::set<int>{90});
}

TEST_F(PlayerArena, ThePlayerIsPutBackInsideACrossedBorder) {
    GameObject& topLeft = engine.createObject("TopLeft");
    topLeft.transform().position({-5, 5, 0});
    GameObject& bottomRight = engine.createObject("BottomRight");
    bottomRight.transform().position({5, -5, 0});
    game->scene().mapBorderTopLeftPoint = topLeft;
    game->scene().mapBorderBottomRightPoint = bottomRight;
    player->enableRestrictInsideMapBorder = true;
    engine.step();
    // A player beyond a border at 5 is put back to 4.65, that is 0.35 inside it. The axes are
    // handled separately: {9, 9} is corrected on both, {5.5, 1} only in x, and {1, 2} stays where
    // it is. z is kept.
    struct Case { Vec3 at, kept; };
    for (auto c : {Case{{-5.1f, 0, 2}, {-4.65f, 0, 2}}, Case{{5.5f, 1, 0}, {4.65f, 1, 0}},
                   Case{{0, -6, 0}, {0, -4.65f, 0}}, Case{{9, 9, 0}, {4.65f, 4.65f, 0}}, Case{{1, 2, 0}, {1, 2, 0}}}) {
        player->transform().position(c.at);
        // The border is checked at intervals, so a single frame might not be enough to see the
        // correction.
        engine.runFor(0.1);
        Vec3 p = player->transform().position();
        EXPECT_NEAR(p.x, c.kept.x, 1e-5) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.y, c.kept.y, 1e-5) << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.z, c.kept.z);
    }
}

TEST_F(PlayerArena, StartScattersTenBuildingItemsOverTheSpawnerRectangle) {
    game->generateBuildingItems = true;
    // Templates without a builder give bare objects, which is enough here, as only name and
    // position are looked at.
    game->scene().buildingItems = {{"crate", nullptr}, {"barrel", nullptr}};
    engine.step();
    int placed = 0;
    for (const char* name : {"crate", "barrel"})
        for (GameObject* o : engine.findAllWithTag("Untagged"))
            if (o->name() == name) {
                // Counted over both names together, since how the ten are split between them is
                // left open. The name filter is needed because the player and other objects are
                // untagged too.
                ++placed;
                Vec3 p = o->transform().position();
                EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1 && p.z == 0);
            }
    EXPECT_EQ(placed, 10);
}

TEST_F(PlayerArena, FloorTilesAreDrawnFromTheFloorTilesOfBothFolders) {
    auto tile = [](std::string name) {
        Tile t;
        t.name = std::move(name);
        return t;
    };
    // The library is shared by the whole process, so tiles from elsewhere must not take part in
    // the draw.
    TileLibrary::clear();
    TileLibrary::add("Tiles", tile("floor_a"));
    TileLibrary::add("Tiles", tile("wall"));
    TileLibrary::add("Tiles/Floor/Floor/Tiles", tile("floor_b"));
    TileLibrary::add("Tiles/Floor/Floor/Tiles", tile("floor_c"));
    auto& map = engine.createObject("Floor").addComponent<Tilemap>();
    // The two wall tiles in opposite corners give the map its extent: x from 0 to 3 and y from 0
    // to 2, twelve cells to fill. They must be replaced as well, because a wall is not a floor
    // tile.
    map.setTile({0, 0}, TileLibrary::load("Tiles", "wall"));
    map.setTile({3, 2}, TileLibrary::load("Tiles", "wall"));
    engine.step();
    player->generateTileMap();
    std::set<std::string> laid;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            ASSERT_TRUE(map.hasTile({x, y}));
            laid.insert(map.getTile({x, y})->name);
        }
    // Three floor tiles, of which the draw takes the first two.
    EXPECT_EQ(laid, (std::set<std::string>{"floor_a", "floor_b"}));
    TileLibrary::clear();
}

}  // namespace
