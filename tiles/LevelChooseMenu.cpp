/*
 * Builds one button per level of the tile game and lets a press start that level. onStart
 * instantiates the template once per level and fills in the button's fields; onActivate reloads
 * the save and refreshes the buttons already built. Whether a level is open comes from levelOpen,
 * fed with the profile's finished levels and the debug switch. A press goes through
 * LevelButton::choose, which starts the level through the game manager and hides the menu.
 */
#include "tiles/LevelChooseMenu.h"

#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tiles/LevelMenuRules.h"
#include "tiles/ThreeTilesMatchGameManager.h"

namespace minicade::ThreeTilesMatch {

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

const std::vector<int>& finishedLevels() {
    // Outlives the call, so a reference can be returned even without a SaveManager; no level then
    // counts as finished.
    static const std::vector<int> none;
    return SaveManager::Instance ? SaveManager::Instance->loadedSaveData.levelsFinished : none;
}

// Debug opens every level; the switch is the tile game's own.
bool debugSwitch() {
    return ThreeTilesMatchGameManager::Instance && ThreeTilesMatchGameManager::Instance->isDebug;
}
}  // namespace

bool LevelChooseMenu::enabledNow(int index) const { return levelOpen(index, finishedLevels(), debugSwitch()); }

void LevelChooseMenu::onStart() {
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    if (!game) {
        Log::warning("the level menu has no tile game manager; no level buttons");
        return;
    }
    GameObject* container = buttonsContainer ? buttonsContainer.get() : &gameObject();
    for (int i = 0; i < game->levelCount(); ++i) {
        GameObject& o = engine().instantiate(levelButton, *container);
        o.setActive(true);
        if (auto* rect = o.component<RectTransform>()) rect->anchoredPosition(levelButtonPosition(i));
        auto* button = o.component<LevelButton>();
        if (!button) {
            Log::error("the level button template has no LevelButton; the menu stays empty");
            // The copy just made is removed, and the loop ends because further copies would come
            // from the same template.
            engine().destroy(o);
            return;
        }
        button->enabledLevel = enabledNow(i);
        button->availableLevel = game->levelAvailable(i);
        // Shown numbers start at 1 while level indices start at 0; choose and updateLevelButtons
        // subtract the 1 again.
        button->level = i + 1;
        button->levelChooseMenu = &gameObject();
        button->UIUpdate();
        levelButtons.emplace_back(button);
    }
}

void LevelChooseMenu::onActivate() {
    // The menu reads the finished levels only; the scene's game manager puts the profile into its
    // own run when it starts.
    if (SaveManager::Instance) SaveManager::Instance->LoadGame();
    updateLevelButtons();
}

// Before onStart has filled levelButtons there is nothing to loop over; onStart reads the finished
// levels itself.
void LevelChooseMenu::updateLevelButtons() {
    for (const Ref<LevelButton>& b : levelButtons) {
        if (!b) continue;
        if (enabledNow(b->level - 1)) b->enabledLevel = true;
        b->UIUpdate();
    }
}

void LevelButton::onStart() {
    UIUpdate();
    if (auto* button = gameObject().component<Button>()) {
        Ref<LevelButton> self(this);
        // The listener holds a Ref and tests it, so a press after the button is gone does nothing.
        button->onClick.addListener([self] {
            if (self) self->choose();
        });
    }
}

void LevelButton::choose() {
    // Tested here as well as through interactable, since choose is public and can be called
    // without a press.
    if (!enabledLevel || !availableLevel) return;
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    if (!game) {
        Log::warning("no tile game manager; level {0} cannot start", level);
        return;
    }
    game->startGame(level - 1);
    if (levelChooseMenu) levelChooseMenu->setActive(false);
}

void LevelButton::UIUpdate() {
    bool usable = enabledLevel && availableLevel;
    Color c = usable ? Color::white() : kGrey;
    if (levelText) {
        levelText->text(std::to_string(level));
        levelText->color(c);
    }
    if (bg) bg->color(c);
    if (description) description->text(availableLevel ? "" : "关卡损坏");
    if (auto* button = gameObject().component<Button>()) button->interactable(usable);
}

}  // namespace minicade::ThreeTilesMatch
