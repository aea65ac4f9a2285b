// The board of a tile level: building it from the level text, the masks, the picks into the bar,
// matches, win and loss.
#include "tiles/ThreeTilesMatchGameManager.h"

#include <algorithm>
#include <array>

#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "services/Util.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/TextLabel.h"
#include "tiles/Tile.h"
#include "ui/AudioManager.h"
#include "ui/DeathMenu.h"
#include "ui/UIManager.h"

namespace minicade::ThreeTilesMatch {

ThreeTilesMatchGameManager* ThreeTilesMatchGameManager::Instance = nullptr;

namespace {
constexpr float kPickMove = 0.8f;
constexpr float kCloseUpMove = 0.25f;
constexpr float kShrinkDelay = 1.f, kShrinkTime = 0.15f;
constexpr float kParticleDelay = 1.15f;
constexpr float kCloseUpDelay = 1.5f;
constexpr float kMatchingAreaBelowBoard = 4.3f;
// Colliders an area query of one tile may meet: its neighbours in every layer.
constexpr size_t kAreaHits = 256;
}  // namespace

void ThreeTilesMatchGameManager::onCreate() {
    Instance = this;
    RevertActionReceiver::current = this;
    numberOfTiles = static_cast<int>(engine().findObjectsOfType<Tile>().size());
}

void ThreeTilesMatchGameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (RevertActionReceiver::current == this) RevertActionReceiver::current = nullptr;
}

void ThreeTilesMatchGameManager::onStart() {
    if (matchingArea) {
        Vec3 p = matchingArea->transform().position();
        matchingArea->transform().position({p.x, cardAreaTopLeftPoint.y - kMatchingAreaBelowBoard, p.z});
    }
    slotPositions.assign(static_cast<size_t>(std::max(0, tileMatchingMaxCapacity)), Vec3{});
    InitPositions();
}

void ThreeTilesMatchGameManager::InitPositions() {
    float y = matchingArea ? matchingArea->transform().position().y : cardAreaTopLeftPoint.y - kMatchingAreaBelowBoard;
    for (size_t i = 0; i < slotPositions.size(); ++i) slotPositions[i] = {0.5f * static_cast<float>(i) - 1.1f, y, 0};
}

// ---------------------------------------------------------------- levels

std::string ThreeTilesMatchGameManager::levelSource(int level) const {
    if (level >= 0 && level < static_cast<int>(levelSources.size())) return levelSources[static_cast<size_t>(level)];
    return format("level {0}", level + 1);
}

ParsedLevel ThreeTilesMatchGameManager::parseLevel(int level) const {
    if (level < 0 || level >= levelCount()) {
        ParsedLevel none;
        none.errors.push_back({0, "level", format("there is no level index {0} (the levels are 0 .. {1})", level,
                                                  levelCount() - 1)});
        return none;
    }
    return parseLevelText(tilesConfigText[static_cast<size_t>(level)], static_cast<int>(cardSprites.size()));
}

bool ThreeTilesMatchGameManager::hasNextLevel() const { return currentLevel + 1 < levelCount(); }

// ---------------------------------------------------------------- building and clearing

void ThreeTilesMatchGameManager::generateTiles(int level) {
    if (tilesConfigText.empty()) return;
    ParsedLevel parsed = parseLevel(level);
    if (!parsed.ok()) {
        for (const LevelError& e : parsed.errors)
            Log::error("tile level rejected: {0}", describeLevelError(levelSource(level), e));
        return;
    }
    const int n = static_cast<int>(parsed.tiles.size());
    currentLevelEachDamage = n < 3 ? 0 : 100 / (n / 3);
    for (const TileLine& line : parsed.tiles) {
        Vec3 at = tilePosition(cardAreaTopLeftPoint, line.column, line.row, line.layer);
        GameObject& object = engine().instantiate(tilePrefab, at);
        Tile* tile = tileOf(object);
        if (!tile) {
            Log::error("the tile template has no Tile component; the board stays empty");
            engine().destroy(object);
            clearTiles();
            return;
        }
        const SpritePtr& picture = cardSprites[static_cast<size_t>(line.picture)];
        if (tile->cardImageRenderer) tile->cardImageRenderer->sprite(picture);
        tile->name = picture ? picture->name : std::to_string(line.picture);
        tile->sortingOrders(3 * line.layer, 3 * line.layer + 1, 3 * line.layer + 2);
        tiles.emplace_back(tile);
    }
    centreBoard();
    updateTilesDisplay();
    numberOfTiles = static_cast<int>(tiles.size());
}

void ThreeTilesMatchGameManager::centreBoard() {
    Camera* camera = Camera::main(engine());
    if (!camera || tiles.empty()) return;
    Camera::Corners corners = camera->screenCornersWorld();
    float xMin = 999, xMax = -999;
    for (const Ref<Tile>& t : tiles) {
        float x = t->transform().position().x;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    float gapLeft = xMin - corners.lowerLeft.x;
    float gapRight = corners.upperRight.x - xMax;
    Log::info("xMin: {0}, xMax: {1}, bl:{2}, br:{3}, gapLeft: {4}, gapRight: {5}", xMin, xMax, corners.lowerLeft.x,
              corners.upperRight.x, gapLeft, gapRight);
    float shift = (gapRight - gapLeft) / 2;
    for (const Ref<Tile>& t : tiles) {
        Vec3 p = t->transform().position();
        t->transform().position({p.x + shift, p.y, p.z});
    }
}

void ThreeTilesMatchGameManager::clearTiles() {
    for (const Ref<Tile>& t : tiles)
        if (t) engine().destroy(t->gameObject());
    for (const Ref<GameObject>& o : matchedObjects_)
        if (o) engine().destroy(*o);
    tiles.clear();
    tileMatchingList.clear();
    matchedObjects_.clear();
    // The undo history belongs to the board: its tiles are gone with it.
    clearUndoHistory();
    finished = false;
    won_ = false;
    numberOfTiles = 0;
    ++boardId_;
}

Tile* ThreeTilesMatchGameManager::tileOf(GameObject& object) const { return object.componentInChildren<Tile>(true); }

bool ThreeTilesMatchGameManager::inBar(const Tile& tile) const {
    return std::any_of(tileMatchingList.begin(), tileMatchingList.end(),
                       [&](const Ref<Tile>& t) { return t.get() == &tile; });
}

// ---------------------------------------------------------------- masks

bool ThreeTilesMatchGameManager::isAnyAboveTile(const Tile& tile, int excludeHashCode) const {
    BoxCollider* own = tile.collider();
    if (!own || !own->inWorld()) return false;
    std::array<Collider*, kAreaHits> hits{};
    int n = engine().system<PhysicsWorld>().overlapArea(own->bounds(), filter, hits);
    const float z = tile.transform().position().z;
    for (int i = 0; i < n; ++i) {
        Collider* c = hits[static_cast<size_t>(i)];
        if (c == own || c->instanceId() == excludeHashCode) continue;
        if (c->transform().position().z > z) return true;
    }
    return false;
}

void ThreeTilesMatchGameManager::updateTilesDisplay() {
    for (const Ref<Tile>& t : tiles)
        if (t) t->masked(isAnyAboveTile(*t, 0));
}

void ThreeTilesMatchGameManager::CheckTileOverlapped(Tile& picked) {
    BoxCollider* own = picked.collider();
    if (!own || !own->inWorld()) return;
    std::array<Collider*, kAreaHits> hits{};
    int n = engine().system<PhysicsWorld>().overlapArea(own->bounds(), filter, hits);
    const float z = picked.transform().position().z;
    for (int i = 0; i < n; ++i) {
        Collider* c = hits[static_cast<size_t>(i)];
        Tile* t = c == own ? nullptr : tileOf(c->gameObject());
        if (!t) continue;
        Vec3 p = t->transform().position();
        if (p.z < z && !isAnyAboveTile(*t, own->instanceId())) {
            t->isOverlapped = false;
            t->transform().position({p.x, p.y, p.z + 1});
            freedByPick_.emplace_back(t);
        }
        if (t->isOverlapped) {
            Log::debug("Still overlapped.");
        } else {
            t->masked(false);
            Log::debug("Tile {0} is not overlapped anymore.", t->name);
        }
    }
}

// ---------------------------------------------------------------- picks

void ThreeTilesMatchGameManager::onFrame() {
    if (MatchArrayIsFull()) {
        if (!finished) announceLoss();
        return;
    }
    if (time().timeScale() == 0) return;  // paused: the board waits
    Input& input = engine().system<Input>();
    if (!input.mouseButtonDown(0)) return;
    Vec2 screen = input.mousePosition();
    if (auto* router = engine().findSystem<EventRouter>(); router && router->isOverUi(screen)) return;
    pickAt(screen);
}

bool ThreeTilesMatchGameManager::pickAt(Vec2 screenPoint) {
    Camera* camera = Camera::main(engine());
    if (!camera) return false;
    Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    std::array<Collider*, kMaxTapHits> hits{};
    int n = engine().system<PhysicsWorld>().overlapPoint({world.x, world.y}, filter, hits);
    for (int i = 0; i < n; ++i)
        if (Tile* t = tileOf(hits[static_cast<size_t>(i)]->gameObject()); t && !t->masked()) return pickTile(*t);
    return false;
}

bool ThreeTilesMatchGameManager::pickTile(Tile& tile) {
    if (MatchArrayIsFull() || tile.masked() || inBar(tile)) return false;
    BoxCollider* collider = tile.collider();
    if (!collider || !collider->enabled()) return false;
    freedByPick_.clear();
    CheckTileOverlapped(tile);
    int index = ValidPosition(tile);
    if (index < static_cast<int>(tileMatchingList.size())) RearrangeMatchingArrayFrom(index);
    prevTilePosStack.push_back(tile.transform().position());
    prevTileGOStack.emplace_back(&tile.gameObject());
    prevFreedStack_.push_back(std::move(freedByPick_));
    freedByPick_.clear();
    MoveTileToMatchingArea(tile, slotPositions[static_cast<size_t>(index)]);
    --numberOfTiles;
    collider->enabled(false);
    tileMatchingList.insert(tileMatchingList.begin() + index, Ref<Tile>(&tile));
    playSound("tile_pick");
    CheckMatch(tile);
    CheckWinCondition();
    return true;
}

int ThreeTilesMatchGameManager::ValidPosition(const Tile& tile) const {
    int last = -1;
    for (size_t i = 0; i < tileMatchingList.size(); ++i)
        if (tileMatchingList[i] && tileMatchingList[i]->name == tile.name) last = static_cast<int>(i);
    return last >= 0 ? last + 1 : static_cast<int>(tileMatchingList.size());
}

void ThreeTilesMatchGameManager::RearrangeMatchingArrayFrom(int index) {
    for (int i = static_cast<int>(tileMatchingList.size()) - 1; i >= index; --i) {
        size_t slot = static_cast<size_t>(i + 1);
        if (Tile* t = tileMatchingList[static_cast<size_t>(i)].get(); t && slot < slotPositions.size())
            moveTile(t->gameObject(), slotPositions[slot], kPickMove);
    }
}

void ThreeTilesMatchGameManager::MoveTileToMatchingArea(Tile& tile, Vec3 dest) {
    moveTile(tile.gameObject(), dest, kPickMove);
}

// A new move replaces the one under way, so a tile always ends where it was last sent.
void ThreeTilesMatchGameManager::moveTile(GameObject& object, Vec3 dest, float duration) {
    auto& tweens = engine().system<Tweens>();
    tweens.killAll(object);
    tweens.moveTo(object, dest, duration);
}

bool ThreeTilesMatchGameManager::MatchArrayIsFull() const {
    return static_cast<int>(tileMatchingList.size()) >= tileMatchingMaxCapacity;
}

// ---------------------------------------------------------------- matches

void ThreeTilesMatchGameManager::CheckMatch(Tile& tile) {
    if (tileMatchingList.size() < 3) return;
    int equal = 0;
    std::vector<Tile*> matched;
    for (size_t j = 0; j < tileMatchingList.size() && matched.empty(); ++j) {
        if (!tileMatchingList[j] || tileMatchingList[j]->name != tile.name) continue;
        if (++equal == 3)
            for (size_t k = j - 2; k <= j; ++k) matched.push_back(tileMatchingList[k].get());
    }
    if (matched.size() != 3 || !matched[0] || !matched[1] || !matched[2]) return;
    const Vec3 middle = matched[1]->transform().position();
    auto& tweens = engine().system<Tweens>();
    for (Tile* t : matched) tweens.scaleTo(t->gameObject(), {0, 0, 0}, kShrinkTime, kShrinkDelay);
    afterOnBoard(kParticleDelay, [this, middle] {
        if (!matchedParticle) return;
        matchedParticle->transform().position(middle);
        matchedParticle->play();
    });
    removeMatched(matched);
    playSound("tile_match");
    afterOnBoard(kCloseUpDelay, [this] { FillTile(); });
    if (mode == GameMode::Fight) startRoutine(delayAttack());
}

// The matched tiles stop being tiles at once; their shrunk objects go once the shrink is over.
void ThreeTilesMatchGameManager::removeMatched(const std::vector<Tile*>& matched) {
    forgetUndoOf(matched);
    const std::string name = matched[0]->name;
    for (Tile* t : matched) {
        GameObject& object = t->gameObject();
        std::erase_if(tiles, [&](const Ref<Tile>& r) { return r.get() == t; });
        matchedObjects_.emplace_back(&object);
        engine().destroy(*t);
        engine().destroy(object, kShrinkDelay + kShrinkTime + 0.05f);
    }
    std::erase_if(tileMatchingList, [&](const Ref<Tile>& r) { return !r || r->name == name; });
}

// An undo takes back the newest pick still in the bar; matched tiles cannot come back.
void ThreeTilesMatchGameManager::forgetUndoOf(const std::vector<Tile*>& matched) {
    for (size_t i = prevTileGOStack.size(); i-- > 0;) {
        GameObject* o = prevTileGOStack[i].get();
        bool gone = !o || std::any_of(matched.begin(), matched.end(), [&](Tile* t) { return &t->gameObject() == o; });
        if (!gone) continue;
        prevTileGOStack.erase(prevTileGOStack.begin() + static_cast<long>(i));
        prevTilePosStack.erase(prevTilePosStack.begin() + static_cast<long>(i));
        if (i < prevFreedStack_.size()) prevFreedStack_.erase(prevFreedStack_.begin() + static_cast<long>(i));
    }
}

void ThreeTilesMatchGameManager::clearUndoHistory() {
    prevTilePosStack.clear();
    prevTileGOStack.clear();
    prevFreedStack_.clear();
}

void ThreeTilesMatchGameManager::FillTile() {
    for (size_t i = 0; i < tileMatchingList.size() && i < slotPositions.size(); ++i)
        if (Tile* t = tileMatchingList[i].get()) moveTile(t->gameObject(), slotPositions[i], kCloseUpMove);
}

void ThreeTilesMatchGameManager::afterOnBoard(float seconds, std::function<void()> step) {
    const uint64_t board = boardId_;
    Ref<ThreeTilesMatchGameManager> self(this);
    engine().system<Tweens>().delayedCall(
        seconds,
        [self, board, step = std::move(step)] {
            if (self && self->boardId_ == board) step();
        },
        &gameObject());
}

// ---------------------------------------------------------------- win and loss

void ThreeTilesMatchGameManager::announceLoss() {
    Log::info("Level lost.");
    finished = true;
    ++lossAnnouncements_;
    playSound("tile_lose");
    if (uiManager) uiManager->ShowDeathAnimation();
}

void ThreeTilesMatchGameManager::CheckWinCondition() {
    if (numberOfTiles != 0 || !tileMatchingList.empty() || won_) return;
    won_ = true;
    Log::info("Level Completed.");
    playSound("tile_win");
    if (uiManager) uiManager->ShowLevelFinishedAnimation();
    startRoutine(Util::callApi("/levelFinished", OrderedStringMap{{"level", std::to_string(currentLevel)}}));
    if (uiManager && uiManager->levelFinishedMenu)
        if (auto* menu = uiManager->levelFinishedMenu->component<DeathMenu>(); menu && menu->currentLevelText)
            menu->currentLevelText->text(format("第{0}关", currentLevel + 1));
    recordLevelFinished();
}

void ThreeTilesMatchGameManager::recordLevelFinished() {
    SaveManager* saves = SaveManager::Instance;
    if (!saves) {
        Log::warning("no save manager in the tile scene; level {0} is not recorded as finished", currentLevel);
        return;
    }
    std::vector<int>& done = saves->loadedSaveData.levelsFinished;
    if (std::find(done.begin(), done.end(), currentLevel) != done.end()) return;
    done.push_back(currentLevel);
    saves->SaveGame(saves->loadedSaveData);
}

void ThreeTilesMatchGameManager::playSound(const char* clip) {
    if (GameObject* o = engine().find("AudioManager"))
        if (auto* audio = o->component<AudioManager>()) audio->PlayEffect(clip, false);
}

}  // namespace minicade::ThreeTilesMatch
