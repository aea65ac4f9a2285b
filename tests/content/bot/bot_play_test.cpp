// The bot in a small arena of its own: it walks to a pickup with the movement keys, picks a
// level-up offer through the pointer, revives once by advert, and at the next death goes back
// to the menu through the death menu, which credits the run's coins.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/skills/SkillFixtures.h"
#include "tests/ui/HudArenaFixture.h"
#include "content/bot/ArenaBot.h"
#include "content/bot/RunSummary.h"
#include "enemies/Collectable.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/input/InputRecorder.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/ChooseSkillPanel.h"
#include "ui/DeathMenu.h"
#include "ui/SkillButton.h"

using namespace minicade;
using namespace minicade::content;

namespace {

// Runs the bot against real screens: the base fixture supplies the arena, and this one adds the
// adverts, the offer panel, the death screen and the bot itself. The raw pointers refer to objects
// the engine creates, so they must not be used once those are gone.
struct BotPlayTest : testsupport::HudArenaFixture {
    ArenaBot* bot = nullptr;
    ChooseSkillPanel* panel = nullptr;
    GameObject* deathScreen = nullptr;

    void SetUp() override {
        buildArena();
        saves->incrementCoin = true;
        // The advert settings are in place before RewardedAdsInitializer is added, so it can read
        // them at any point of its start. The short delay and length let a whole advert fit into
        // the frames a test runs.
        Settings::set("ads.local.delay", "0.2");
        Settings::set("ads.local.length", "0.5");
        Settings::set("ads.muteLog", "false");
        GameObject& ads = engine.createObject("AdsManager");
        ads.addComponent<RewardedAdsInitializer>();
        engine.keepAcrossLoads(ads);
        // The screens are built before the bot, so the bot's first step already finds the panel
        // and the buttons it may have to press.
        buildScreens();
        bot = &engine.createObject("ArenaBot").addComponent<ArenaBot>();
        // A fixed seed, set before the first step, keeps the bot's random choices the same from
        // run to run.
        bot->seed = 7;
        engine.step();
    }

    // The level-up panel with its offer buttons and the death screen with its two ways out.
    void buildScreens() {
        // Each button calls the game directly, so a test passes when the bot presses the right
        // one. Both screens start switched off, otherwise the bot would see a choice to make
        // before a level-up or a death.
        GameObject& canvas = createCanvas(engine, "Hud");
        GameObject& panelObject = createRect(canvas, "ChooseSkillPanel", {0, 200}, {600, 600}).gameObject();
        panelObject.setActive(false);
        panel = &panelObject.addComponent<ChooseSkillPanel>();
        // The template's function dresses each offer object. SkillButton comes last, when the
        // rect, the image and the button are already on the object.
        panel->skillButtonPrefab = Template{"offer", [](GameObject& o) {
                                                o.addComponent<RectTransform>();
                                                o.addComponent<Image>();
                                                o.addComponent<Button>();
                                                o.addComponent<SkillButton>();
                                            }};
        ui->chooseSkillPanel = panelObject;

        deathScreen = &createRect(canvas, "DeathScreen", {}, {800, 600}).gameObject();
        ui->deathMenuAnim = deathScreen->addComponent<Animator>();
        auto& menu = deathScreen->addComponent<DeathMenu>();
        menu.reviveButton = createButton(*deathScreen, "ReviveButton", "复活", {0, 100}, {300, 80},
                                         [this] { game->tryRevive(); });
        // The 0.5 is the share of the run's coins that is kept when leaving after a death; the
        // revive test traces it with 7 coins, which become 4.
        createButton(*deathScreen, "BackToMenuButton", "返回主菜单", {0, -100}, {300, 80},
                     [this] { game->BackToMainMenu(0.5f); });
        deathScreen->setActive(false);
    }
};

// The pickup lies straight to the left, so the x position must fall while y stays put. The
// recorder's text shows that the move came from a pressed key and not from a position written by
// the bot.
TEST_F(BotPlayTest, WalksToAPickupWithTheMovementKeys) {
    GameObject& gem = engine.createObject("gem");
    gem.transform().position({-6, 0, 0});
    gem.addComponent<Collectable>();
    auto& recorder = engine.system<InputRecorder>();
    engine.runFor(1);
    EXPECT_LT(player->transform().position().x, -0.2f);
    EXPECT_NEAR(player->transform().position().y, 0.f, 0.01f);
    EXPECT_NE(recorder.toText().find("keydown A"), std::string::npos) << recorder.toText();
}

// Two checks bracket the answer: nothing chosen at 0.9 s, one offer chosen by 1.4 s. A single
// skill, a running game and a closed panel then show that the click went through the ordinary
// selection, once.
TEST_F(BotPlayTest, ChoosesALevelUpOfferThroughThePointer) {
    auto& recorder = engine.system<InputRecorder>();
    game->GrantXP(10);
    engine.runFor(0.9);
    EXPECT_EQ(bot->offersChosen(), 0);
    engine.runFor(0.5);  // the panel came up after 1 s and was answered
    EXPECT_EQ(bot->offersChosen(), 1);
    EXPECT_EQ(player->skills.size(), 1u);
    EXPECT_FALSE(game->paused());
    EXPECT_FALSE(ui->chooseSkillPanel->activeSelf());
    EXPECT_NE(recorder.toText().find("mousedown 0"), std::string::npos);
}

TEST_F(BotPlayTest, RevivesOnceByAdvertThenLeavesForTheMenuWithTheCoins) {
    game->pesos(7);
    // The first death is answered by the advert. revives() then stands at 1, so the second death
    // below must take the other button.
    player->Death(false);
    engine.runFrames(240);  // the advert loads, plays half a second and pays the revive
    EXPECT_TRUE(player->isAlive);
    EXPECT_EQ(game->revives().currentReviveTimes, 1);
    EXPECT_TRUE(bot->revivedByAdvert());
    EXPECT_FALSE(game->paused());

    player->Death(false);
    // The loop stops as soon as the menu is loaded, and the limit of 240 steps turns a bot that
    // never leaves into a failed check instead of an endless test.
    for (int i = 0; i < 240 && engine.activeScene().name() != "Menu"; ++i) engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    // The saved game is read back from log.txt, which holds the encoded save in spite of its name.
    // Both ASSERTs guard the dereference that follows them.
    auto text = readFile(dataFolder() / "log.txt");
    ASSERT_TRUE(text.has_value());
    auto stored = decodeSaveFile(*text, true);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->pesos, 4);  // ceil(7 × 0.5)
}

// The menu offers two ways on, and ResumeButton merely closes it, so reaching the "Menu" scene
// proves that the bot chose BackButton. No death is involved, and the full share of 1 is passed.
TEST_F(BotPlayTest, FinishingOpensThePauseMenuAndLeavesThroughIt) {
    GameObject& canvas = createCanvas(engine, "PauseCanvas", 10);
    GameObject& menu = createRect(canvas, "Menu", {}, {600, 400}).gameObject();
    createButton(menu, "ResumeButton", "继续", {0, 80}, {300, 80}, [this] { ui->CloseMenu(); });
    createButton(menu, "BackButton", "返回", {0, -80}, {300, 80}, [this] { game->BackToMainMenu(1); });
    // The menu shows while the UI manager says so, as the arena's animator would show it.
    struct ShowWhileOpen : Component {
        UIManager* ui = nullptr;
        GameObject* menu = nullptr;
        void onLateFrame() override { menu->setActive(ui->isMenuShowing); }
    };
    // The follower sits on an object of its own because the menu is what it switches on and off.
    // Its two pointers are null until the lines below, so no frame may run before they are set.
    auto& follow = engine.createObject("menuFollower").addComponent<ShowWhileOpen>();
    follow.ui = ui;
    follow.menu = &menu;
    // The menu object is created active; these frames let the follower hide it, so the bot has to
    // open it itself.
    engine.runFrames(10);
    bot->finishRun();
    for (int i = 0; i < 240 && engine.activeScene().name() != "Menu"; ++i) engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Menu");
}

// The observer is fed one frame at a time, and its figures are compared after the menu has been
// asked for, when the run itself is over.
TEST_F(BotPlayTest, TheSummaryCountsDeathsAndLearntLevelsAndOutlivesTheRun) {
    RunObserver observer(42);
    using testsupport::skill;
    // The talent is there to be left out: max_hp does not appear in the expected skills. The two
    // attack_speed entries of level 1 add up to 2, while amulet keeps its 3.
    Skill talent = skill("max_hp", 0, 2);
    talent.isTalent = true;
    player->skills = {skill("attack_speed", 0, 1), talent, skill("attack_speed", 0, 1), skill("amulet", 0, 3)};
    game->pesos(5);
    game->killCount(3);
    bot->enabled(false);  // the deaths below stay unanswered
    player->Death(false);
    engine.step();
    observer.observe(engine);
    engine.step();
    observer.observe(engine);  // still dead: one death
    // The living frame between the deaths is observed as well, which is what makes the next one a
    // second death. Respawn also accounts for the one revive in the summary.
    game->Respawn();
    engine.step();
    observer.observe(engine);
    player->Death(false);
    engine.step();
    observer.observe(engine);
    EXPECT_FALSE(observer.runEnded());
    game->BackToMainMenu(1);
    engine.step();
    observer.observe(engine);
    EXPECT_TRUE(observer.runEnded());
    // The whole line is compared, so key order and number format are part of the check. Skills
    // come out by name, amulet before attack_speed although it was learnt later, and a level-up
    // that never happened is null.
    EXPECT_EQ(summaryLine(observer.figures()),
              R"({"seed":42,"gameTime":0.033,"level":1,"kills":3,"coins":5,"deaths":2,"revives":1,)"
              R"("skills":{"amulet":3,"attack_speed":2},"wavesDone":0,"levelFinished":false,"bossKilled":false,)"
              R"("maxEnemies":0,"firstLevelUp":null,"errors":0})");
}

TEST_F(BotPlayTest, TheSummaryKeepsTheLargestCrowdTheBossKillAndTheFirstLevelUp) {
    bot->enabled(false);
    auto& spawner = engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
    // Boss and ordinary enemies are built alike except for birthParticle, which is therefore the
    // mark the observer has to go by. Each enemy must also be entered in the spawner's
    // enemyInstances, the list set up here for counting.
    auto enemy = [&](const char* name, bool boss) -> main::Enemy& {
        GameObject& o = engine.createObject(name);
        auto& e = o.addComponent<main::Enemy>();
        e.enableHpRegen = false;
        if (boss) e.birthParticle = &o.addComponent<ParticleEffect>();
        spawner.enemyInstances.emplace_back(o);
        return e;
    };
    main::Enemy& first = enemy("enemy a", false);
    main::Enemy& second = enemy("enemy b", false);
    enemy("enemy c", false);
    main::Enemy& boss = enemy("boss", true);
    RunObserver observer(1);
    // The lambda returns the figures by value, so f is a snapshot and does not change when a later
    // frame is observed.
    auto frame = [&] {
        engine.step();
        observer.observe(engine);
        return observer.figures();
    };
    RunFigures f = frame();
    // Three ordinary enemies and the boss make 4. Later one is dead and one inactive, which leaves
    // two in play, yet the maximum must not drop.
    EXPECT_EQ(f.maxEnemies, 4);
    EXPECT_FALSE(f.firstLevelUp.has_value());
    // The dead and the inactive are not in play; the largest crowd stays the largest seen.
    first.isAlive = false;
    second.gameObject().setActive(false);
    // The level-up falls in the very frame observed next, so its time equals that frame's
    // gameTime.
    game->GrantXP(10);
    f = frame();
    EXPECT_EQ(f.maxEnemies, 4);
    ASSERT_TRUE(f.firstLevelUp.has_value());
    EXPECT_NEAR(*f.firstLevelUp, f.gameTime, 1e-9);
    EXPECT_FALSE(f.bossKilled);  // an ordinary enemy's death is not the boss's
    boss.isAlive = false;
    f = frame();
    EXPECT_TRUE(f.bossKilled);
    const double levelUpAt = *f.firstLevelUp;
    game->GrantXP(30);
    f = frame();
    // Exact equality is meant: the first time must be kept as it was, not computed again when more
    // experience arrives.
    EXPECT_EQ(*f.firstLevelUp, levelUpAt);
}

}  // namespace
