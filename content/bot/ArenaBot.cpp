#include "content/bot/ArenaBot.h"

#include <algorithm>
#include <cctype>

#include "content/bot/BotSteering.h"
#include "content/bot/OfferValue.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "enemies/Collectable.h"
#include "enemies/CollectableKinds.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "props/Teleporter.h"
#include "ui/ChooseSkillPanel.h"
#include "ui/ConfirmDialog.h"
#include "ui/DeathMenu.h"
#include "ui/SkillButton.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"

namespace minicade::content {

namespace {

// At a death: frames (unscaled) the bot waits for the revive before it leaves instead, how often
// it asks for the advert, and how long it gives each ask.
constexpr int kReviveWaitFrames = 900;
constexpr int kReviveAsks = 4;
constexpr int kReviveRetryFrames = 60;
// Frames of walking without getting anywhere before the bot takes another heading.
constexpr int kStuckFrames = 30;
constexpr float kStuckDistance = 0.05f;
// Frames one wandering heading is kept.
constexpr int kWanderFrames = 120;

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.find(w) != std::string::npos; });
}

// How surely a button leaves the run for the main menu, told by its object's name or its label:
// 0 not at all, 3 for "back to the main menu", 1 for a mere mention of a menu.
int menuScore(const Button& button) {
    std::string name = lower(button.gameObject().name());
    const TextLabel* label = button.gameObject().componentInChildren<TextLabel>();
    std::string text = label ? label->text() : "";
    if (containsAny(name, {"revive", "resume", "restart", "continue", "close", "cancel", "quit", "open", "toggle",
                           "pause"}))
        return 0;
    if (containsAny(text, {"复活", "继续", "重新", "取消", "暂停"})) return 0;
    if (containsAny(name, {"backtomenu", "backtomainmenu", "mainmenu", "tomenu"}) || containsAny(text, {"主菜单"}))
        return 3;
    if (containsAny(name, {"back", "home"}) || containsAny(text, {"返回"})) return 2;
    // The level-finished screen's way out credits the coins too.
    if (containsAny(name, {"collect"}) || containsAny(text, {"领取"})) return 1;
    return containsAny(name, {"menu"}) || containsAny(text, {"菜单"}) ? 1 : 0;
}

std::optional<Rect> mapBounds(const GameManager& game) {
    Vec3 a = game.scene().mapBorderBottomLeftPointPosition, b = game.scene().mapBorderTopRightPointPosition;
    if (b.x - a.x <= 0 || b.y - a.y <= 0) {
        // Hand-placed corners: top left and bottom right.
        a = {game.scene().mapBorderTopLeftPointPosition.x, game.scene().mapBorderBottomRightPointPosition.y, 0};
        b = {game.scene().mapBorderBottomRightPointPosition.x, game.scene().mapBorderTopLeftPointPosition.y, 0};
    }
    if (b.x - a.x <= 0 || b.y - a.y <= 0) return std::nullopt;
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

// Loot taken by walking into it; not the teleporter (it opens the menu), the portal out of the
// level (it ends the run), nor what goes into the bag, which the bot never opens.
bool worthPicking(const Collectable& item) {
    if (item.collected || !item.enableCollect || !item.collideAutoCollect || !item.autoUseWhenCollect) return false;
    return !dynamic_cast<const Teleporter*>(&item) && !dynamic_cast<const LevelFinishPortal*>(&item);
}

BotSurroundings look(Engine& engine, const GameManager& game, const Player& player) {
    BotSurroundings around;
    around.self = flat(player.transform().position());
    if (auto* spawner = main::EnemySpawner::Instance)
        for (const auto& e : spawner->enemyInstances) {
            if (!e || !e->activeInHierarchy()) continue;
            if (auto* enemy = e->component<main::Enemy>(); enemy && !enemy->isAlive) continue;
            around.enemies.push_back(flat(e->transform().position()));
        }
    // Every projectile with an owner other than the player is the enemies'.
    for (FlamingSword* bullet : engine.findObjectsOfType<FlamingSword>())
        if (bullet->owner && bullet->owner.get() != &player.gameObject())
            around.enemyBullets.push_back(flat(bullet->transform().position()));
    for (Collectable* item : engine.findObjectsOfType<Collectable>())
        if (worthPicking(*item)) around.pickups.push_back(flat(item->transform().position()));
    around.bounds = mapBounds(game);
    return around;
}

// What the bot weighs the level-up offers against: the weapons in hand, the skills learnt and
// how hurt it is.
BotState stateOf(const Player& player) {
    BotState state;
    for (const auto& w : player.weaponInstances)
        if (auto* weapon = w ? w->component<Weapon>() : nullptr) state.weapons.push_back(weapon->name);
    for (const Skill& s : player.skills)
        if (!s.isTalent) ++state.learnt[s.skillName];
    int most = player.maxHitPoint();
    state.health = most > 0 ? static_cast<float>(player.hitPoint()) / static_cast<float>(most) : 1;
    return state;
}

}  // namespace

void ArenaBot::onCreate() { hands_ = std::make_unique<BotHands>(engine().system<Input>()); }

void ArenaBot::onFrame() {
    // Seeded here, not at creation: the seed is set after the component is added.
    if (frame_++ == 0) random_.seed(seed);
    if (hands_->finishPress()) return;
    if (settle_ > 0) {
        --settle_;
        return;
    }
    if (handleScreens()) return;
    play();
}

bool ArenaBot::handleScreens() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->player) {
        hands_->walk({});
        return true;
    }
    // Alive again after asking: the advert paid the revive (checked before the video has closed).
    if (game->player->isAlive && reviveAsks_ > 0) revived_ = true;
    if (auto* ads = engine().findSystem<LocalAdNetwork>(); ads && ads->playing()) {
        hands_->walk({});
        lastAction_ = "watching the advert";
        return true;
    }
    if (confirmDialogs() || chooseOffer() || handleDeath()) return true;
    if (game->pausedBy(GameManager::PauseHold::LevelFinished)) leaving_ = true;
    if (finishing_ || leaving_) return leaveForMenu();
    if (UIManager::of(game) && UIManager::of(game)->isMenuShowing) {
        // A menu the bot did not ask for: close it and play on.
        hands_->walk({});
        hands_->tap(Key::Escape);
        settle_ = settleFrames;
        return true;
    }
    if (game->paused()) {
        hands_->walk({});
        return true;
    }
    return false;
}

bool ArenaBot::clickButton(Button* button, const char* what) {
    if (!button || !button->isInteractive()) return false;
    auto* rect = button->gameObject().component<RectTransform>();
    if (!rect) return false;
    Vec2 point = rect->screenRect().center();
    // Only a button the pointer reaches there: one under a dialog or an overlay is not clickable.
    GameObject* hit = engine().system<EventRouter>().raycast(point);
    if (!hit || hit->componentInParent<Button>() != button) return false;
    hands_->walk({});
    hands_->click(point);
    settle_ = settleFrames;
    lastAction_ = what;
    return true;
}

bool ArenaBot::confirmDialogs() {
    for (ConfirmDialog* dialog : engine().findObjectsOfType<ConfirmDialog>())
        if (clickButton(dialog->confirmButton.get(), "confirming a dialog")) return true;
    return false;
}

bool ArenaBot::chooseOffer() {
    GameManager* game = RunContext::gameOf(engine());
    UIManager* ui = UIManager::of(game);
    if (!ui || !ui->chooseSkillPanel || !ui->chooseSkillPanel->activeInHierarchy()) return false;
    hands_->walk({});
    auto* panel = ui->chooseSkillPanel->component<ChooseSkillPanel>();
    if (!panel) panel = ui->chooseSkillPanel->componentInChildren<ChooseSkillPanel>();
    if (!panel) return true;
    std::vector<Button*> offers;
    std::vector<std::string> titles;
    for (auto& b : panel->skillButtons)
        if (b && b->activeInHierarchy())
            if (auto* button = b->componentInChildren<Button>()) {
                offers.push_back(button);
                auto* skillButton = b->component<SkillButton>();
                titles.push_back(skillButton && skillButton->title ? skillButton->title->text() : "");
            }
    int best = bestOffer(titles, stateOf(*game->player));
    if (best < 0) return true;
    if (clickButton(offers[static_cast<size_t>(best)], "choosing a level-up offer")) ++offersChosen_;
    return true;
}

bool ArenaBot::handleDeath() {
    GameManager* game = RunContext::gameOf(engine());
    Player& player = *game->player;
    if (player.isAlive) {
        deadFrames_ = 0;
        reviveAsks_ = 0;
        nextAskFrame_ = 0;
        return false;
    }
    hands_->walk({});
    ++deadFrames_;
    bool mayRevive = !revived_ && game->revives().remainingReviveCount() > 0 && !finishing_ && !leaving_;
    if (mayRevive && deadFrames_ < kReviveWaitFrames) {
        // An advert that was not loaded yet shows nothing: ask again a little later.
        if (reviveAsks_ < kReviveAsks && deadFrames_ >= nextAskFrame_) {
            auto* menu = engine().findObjectOfType<DeathMenu>();
            if (menu && clickButton(menu->reviveButton.get(), "asking for the revive by advert")) {
                ++reviveAsks_;
                nextAskFrame_ = deadFrames_ + kReviveRetryFrames;
                return true;
            }
        }
        lastAction_ = reviveAsks_ > 0 ? "waiting for the revive" : "waiting for the death menu";
        if (reviveAsks_ < kReviveAsks || deadFrames_ < nextAskFrame_) return true;
    }
    leaving_ = true;
    return leaveForMenu();
}

bool ArenaBot::leaveForMenu() {
    hands_->walk({});
    GameManager* game = RunContext::gameOf(engine());
    // The surest way back first; a button clicked often without effect is tried last.
    std::vector<std::pair<int, Button*>> ranked;
    for (Button* button : engine().findObjectsOfType<Button>())
        if (int score = menuScore(*button); score > 0) ranked.emplace_back(score * 100 - timesClicked(*button), button);
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [score, button] : ranked)
        if (clickButton(button, "going back to the menu")) {
            menuClicks_.emplace_back(*button);
            return true;
        }
    UIManager* ui = UIManager::of(game);
    bool menuShowing = ui && ui->isMenuShowing;
    if (!menuShowing && game->player->isAlive && !game->paused()) {
        hands_->tap(Key::Escape);
        settle_ = settleFrames;
        lastAction_ = "opening the menu";
        return true;
    }
    lastAction_ = "looking for the way back to the menu";
    return true;
}

int ArenaBot::timesClicked(const Button& button) const {
    return static_cast<int>(std::count_if(menuClicks_.begin(), menuClicks_.end(),
                                          [&](const Ref<Button>& b) { return b.get() == &button; }));
}

Vec2 ArenaBot::wanderHeading() {
    if (--wanderFrames_ <= 0) {
        float angle = random_.range(0.f, 360.f);
        wander_ = rotate({1, 0}, angle);
        wanderFrames_ = kWanderFrames;
    }
    return wander_;
}

void ArenaBot::play() {
    if ((frame_ % decisionInterval) != 0) return;
    GameManager& game = *RunContext::gameOf(engine());
    Player& player = *game.player;
    BotSurroundings around = look(engine(), game, player);
    // Walking into a wall: try another heading for a while.
    if (Vec2::distance(around.self, lastPosition_) < kStuckDistance && !(hands_->walking() == Vec2i{})) {
        stuckFrames_ += decisionInterval;
        if (stuckFrames_ >= kStuckFrames) {
            wanderFrames_ = 0;
            circleSense_ = -circleSense_;
            stuckFrames_ = 0;
        }
    } else {
        stuckFrames_ = 0;
    }
    lastPosition_ = around.self;
    around.wander = wanderHeading();
    around.walking = !(hands_->walking() == Vec2i{});
    around.circleSense = circleSense_;
    Steering steering = steer(around);
    circleSense_ = steering.circleSense;
    hands_->walk(keyboardDirection(steering.heading, hands_->walking()));
    lastAction_ = "playing";
}

}  // namespace minicade::content
