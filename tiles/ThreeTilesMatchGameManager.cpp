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

// Null until onCreate runs and again after the current manager is destroyed; the level menu tests
// it before use.
ThreeTilesMatchGameManager* ThreeTilesMatchGameManager::Instance = nullptr;

namespace {
constexpr float kPickMove = 0.8f;
constexpr float kCloseUpMove = 0.25f;
constexpr float kShrinkDelay = 1.f, kShrinkTime = 0.15f;
// The particle plays when the shrink ends: 1 + 0.15 = 1.15 s.
constexpr float kParticleDelay = 1.15f;
constexpr float kCloseUpDelay = 1.5f;
constexpr float kMatchingAreaBelowBoard = 4.3f;
}  // namespace

void ThreeTilesMatchGameManager::onCreate() {
    Instance = this;
    RevertActionReceiver::current = this;
    HintReceiver::current = this;
    numberOfTiles = static_cast<int>(engine().findObjectsOfType<Tile>().size());
}

// Each pointer is cleared only while it still names this manager, so a newer one that took over in
// onCreate keeps its registration.
void ThreeTilesMatchGameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (RevertActionReceiver::current == this) RevertActionReceiver::current = nullptr;
    if (HintReceiver::current == this) HintReceiver::current = nullptr;
}

// The area is moved before InitPositions runs, which reads its height for the slots.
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
    // Slots lie 0.5 apart, starting at x = -1.1: slot 3 is at 1.5 - 1.1 = 0.4.
    for (size_t i = 0; i < slotPositions.size(); ++i) slotPositions[i] = {0.5f * static_cast<float>(i) - 1.1f, y, 0};
}

// ---------------------------------------------------------------- levels

std::string ThreeTilesMatchGameManager::levelSource(int level) const {
    if (level >= 0 && level < static_cast<int>(levelSources.size())) return levelSources[static_cast<size_t>(level)];
    return format("level {0}", level + 1);
}

ParsedLevel ThreeTilesMatchGameManager::parseLevel(int level) const {
    // An index outside the list gives a level with one error instead of tiles, so callers need
    // only test ok().
    if (level < 0 || level >= levelCount()) {
        ParsedLevel none;
        none.errors.push_back({0, "level", format("there is no level index {0} (the levels are 0 .. {1})", level,
                                                  levelCount() - 1)});
        return none;
    }
    return parseLevelText(tilesConfigText[static_cast<size_t>(level)], static_cast<int>(cardSprites.size()));
}

bool ThreeTilesMatchGameManager::hasNextLevel() const {
    // The endless run has no last level and the daily one has no successor; otherwise the list
    // decides.
    if (made_) return made_->kind == MadeLevel::Kind::Endless;
    return currentLevel + 1 < levelCount();
}

// ---------------------------------------------------------------- building and clearing

void ThreeTilesMatchGameManager::generateTiles(int level) {
    if (tilesConfigText.empty()) return;
    ParsedLevel parsed = parseLevel(level);
    if (!parsed.ok()) {
        for (const LevelError& e : parsed.errors)
            Log::error("tile level rejected: {0}", describeLevelError(levelSource(level), e));
        return;
    }
    buildBoard(parsed.tiles);
}

// Expects an empty board: tiles and tileAt_ are appended to and boardIndex counts from 0, so
// clearTiles must come before a rebuild. A line's position in lines is also its tile's index in
// tileAt_ and in the model, which ties objects and model together.
void ThreeTilesMatchGameManager::buildBoard(const std::vector<TileLine>& lines) {
    if (lines.empty()) return;
    const int n = static_cast<int>(lines.size());
    // Each group of three gets an equal share of 100, rounded down: 36 tiles make 12 groups, and
    // 100 / 12 gives 8. Fewer than three tiles would divide by zero.
    currentLevelEachDamage = n < 3 ? 0 : 100 / (n / 3);
    places_ = boardPlaces(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TileLine& line = lines[i];
        GameObject& object = engine().instantiate(tilePrefab, places_[i]);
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
        // Three orders per layer keep the layers apart: layer 2 uses 6 to 8, layer 3 uses 9 to 11.
        tile->sortingOrders(3 * line.layer, 3 * line.layer + 1, 3 * line.layer + 2);
        tile->boardIndex = static_cast<int>(i);
        tiles.emplace_back(tile);
        tileAt_.emplace_back(tile);
    }
    // Built after the loop because the tile size is measured on a real tile; lines is not empty,
    // so front() exists.
    board_.emplace(linesByIdentity(lines), cardAreaTopLeftPoint, tileSizeOf(*tiles.front()),
                   tileMatchingMaxCapacity);
    updateTilesDisplay();
    numberOfTiles = board_->boardCount();
}

// The world points of the level's places, centred across the screen.
std::vector<Vec3> ThreeTilesMatchGameManager::boardPlaces(const std::vector<TileLine>& lines) const {
    std::vector<Vec3> places;
    places.reserve(lines.size());
    for (const TileLine& line : lines)
        places.push_back(tilePosition(cardAreaTopLeftPoint, line.column, line.row, line.layer));
    centreBoard(places);
    return places;
}

void ThreeTilesMatchGameManager::centreBoard(std::vector<Vec3>& places) const {
    Camera* camera = Camera::main(engine());
    if (!camera || places.empty()) return;
    Camera::Corners corners = camera->screenCornersWorld();
    float xMin = 999, xMax = -999;
    for (const Vec3& p : places) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    float gapLeft = xMin - corners.lowerLeft.x;
    float gapRight = corners.upperRight.x - xMax;
    Log::info("xMin: {0}, xMax: {1}, bl:{2}, br:{3}, gapLeft: {4}, gapRight: {5}", xMin, xMax, corners.lowerLeft.x,
              corners.upperRight.x, gapLeft, gapRight);
    // Half the difference evens the gaps. Tiles from -1 to 2 on a screen from -3 to 3 leave 2 on
    // the left and 1 on the right; the shift is (1 - 2) / 2 = -0.5, and both gaps become 1.5.
    float shift = (gapRight - gapLeft) / 2;
    for (Vec3& p : places) p.x += shift;
}

// The model covers tiles by the size of the template's box.
Vec2 ThreeTilesMatchGameManager::tileSizeOf(const Tile& tile) const {
    const BoxCollider* box = tile.collider();
    if (!box) return kTileSize;
    Vec3 scale = tile.transform().lossyScale();
    // A mirrored tile has a negative scale; abs keeps the size from turning negative.
    return {box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
}

// Tiles match by their picture's name, so pictures that share a name count as one for the model.
std::vector<TileLine> ThreeTilesMatchGameManager::linesByIdentity(std::vector<TileLine> lines) const {
    auto nameOf = [&](int picture) {
        const SpritePtr& sprite = cardSprites[static_cast<size_t>(picture)];
        return sprite ? sprite->name : std::to_string(picture);
    };
    for (TileLine& line : lines)
        for (int first = 0; first < line.picture; ++first)
            if (nameOf(first) == nameOf(line.picture)) {
                // The lowest index with the same name stands for them all: if pictures 1 and 4
                // share a name, a 4 becomes 1. lines is a copy, so the caller's picture numbers
                // stay.
                line.picture = first;
                break;
            }
    return lines;
}

// Drops the board and what is tied to it. Objects are destroyed first, while the lists still name
// them; matched objects need their own list because removeMatched has taken their tiles out of
// tiles.
void ThreeTilesMatchGameManager::clearTiles() {
    for (const Ref<Tile>& t : tiles)
        if (t) engine().destroy(t->gameObject());
    for (const Ref<GameObject>& o : matchedObjects_)
        if (o) engine().destroy(*o);
    clearHint();
    tiles.clear();
    tileMatchingList.clear();
    matchedObjects_.clear();
    // The undo history belongs to the board's model and goes with it.
    board_.reset();
    tileAt_.clear();
    places_.clear();
    finished = false;
    won_ = false;
    numberOfTiles = 0;
    // Steps still waiting in afterOnBoard compare this number and do nothing for a board that is
    // gone.
    ++boardId_;
}

Tile* ThreeTilesMatchGameManager::tileOf(GameObject& object) const { return object.componentInChildren<Tile>(true); }

// A tile can still carry the boardIndex of an earlier board, so the index counts only if tileAt_
// holds this very tile there; otherwise the answer is -1.
int ThreeTilesMatchGameManager::indexOf(const Tile& tile) const {
    const int i = tile.boardIndex;
    bool ours = board_ && i >= 0 && i < static_cast<int>(tileAt_.size()) && tileAt_[static_cast<size_t>(i)].get() == &tile;
    return ours ? i : -1;
}

// Combines x and y of the place the model assigns to the tile with the model's height. Needs a
// board and a valid index.
Vec3 ThreeTilesMatchGameManager::restingPosition(int i) const {
    const Vec3& place = places_[static_cast<size_t>(board_->tile(i).place)];
    return {place.x, place.y, static_cast<float>(board_->tile(i).z)};
}

// ---------------------------------------------------------------- display

void ThreeTilesMatchGameManager::updateTilesDisplay() {
    if (!board_) return;
    showHeights();
    for (int i = 0; i < board_->tileCount(); ++i) {
        Tile* tile = tileAt_[static_cast<size_t>(i)].get();
        if (!tile) continue;
        const TileBoardModel::ModelTile& model = board_->tile(i);
        // A tile that has left the board is not shown masked.
        const bool masked = model.onBoard && model.masked;
        if (tile->masked() && !masked) Log::debug("Tile {0} is not overlapped anymore.", tile->name);
        tile->masked(masked);
    }
}

// The board tiles' heights and covered flags; a tile on its way back is lifted by its move.
void ThreeTilesMatchGameManager::showHeights() {
    for (int i = 0; i < board_->tileCount(); ++i) {
        Tile* tile = tileAt_[static_cast<size_t>(i)].get();
        const TileBoardModel::ModelTile& model = board_->tile(i);
        if (!tile || !model.onBoard) continue;
        tile->isOverlapped = model.overlapped;
        Vec3 p = tile->transform().position();
        if (p.z != static_cast<float>(model.z)) tile->transform().position({p.x, p.y, static_cast<float>(model.z)});
    }
}

// The bar as the model holds it.
void ThreeTilesMatchGameManager::showBar() {
    // Rebuilt whole from the model, so the list needs no edits of its own when a tile enters or
    // leaves the bar.
    tileMatchingList.clear();
    if (!board_) return;
    for (int i : board_->bar()) tileMatchingList.push_back(tileAt_[static_cast<size_t>(i)]);
    numberOfTiles = board_->boardCount();
}

// ---------------------------------------------------------------- picks

void ThreeTilesMatchGameManager::onFrame() {
    // Comes before the pause test, so a loss is announced even while time stands still. finished
    // keeps later frames from announcing it again, and a lost board takes no more taps.
    if (MatchArrayIsFull()) {
        if (!finished) announceLoss();
        return;
    }
    if (time().timeScale() == 0) return;  // paused: the board waits
    Input& input = engine().system<Input>();
    if (!input.mouseButtonDown(0)) return;
    Vec2 screen = input.mousePosition();
    // A press over the interface does not reach the tiles beneath it.
    if (auto* router = engine().findSystem<EventRouter>(); router && router->isOverUi(screen)) return;
    pickAt(screen);
}

bool ThreeTilesMatchGameManager::pickAt(Vec2 screenPoint) {
    Camera* camera = Camera::main(engine());
    if (!camera || !board_) return false;
    Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    std::array<Collider*, kMaxTapHits> hits{};
    // One point can hit several stacked tiles; the loop takes the first pickable one and passes
    // over the others.
    int n = engine().system<PhysicsWorld>().overlapPoint({world.x, world.y}, filter, hits);
    for (int i = 0; i < n; ++i)
        if (Tile* t = tileOf(hits[static_cast<size_t>(i)]->gameObject()); t && board_->pickable(indexOf(*t)))
            return pickTile(*t);
    return false;
}

// Order matters here. The entry index and the shift of the bar are worked out from the bar before
// the pick; only then does the model take the tile. showBar and updateTilesDisplay then copy the
// new state, and the match and win checks read it last. Returns false and changes nothing for a
// tile that cannot be picked.
bool ThreeTilesMatchGameManager::pickTile(Tile& tile) {
    const int i = indexOf(tile);
    if (i < 0 || !board_->pickable(i)) return false;
    clearHint();
    const int index = ValidPosition(tile);
    // With three tiles in the bar and entry index 1, the tiles at 1 and 2 move to slots 2 and 3,
    // leaving slot 1 for the new tile.
    if (index < static_cast<int>(tileMatchingList.size())) RearrangeMatchingArrayFrom(index);
    board_->pick(i);
    MoveTileToMatchingArea(tile, slotPositions[static_cast<size_t>(index)]);
    // Without its collider the tile no longer answers taps while it sits in the bar.
    if (BoxCollider* collider = tile.collider()) collider->enabled(false);
    showBar();
    updateTilesDisplay();
    playSound("tile_pick");
    CheckMatch(tile);
    CheckWinCondition();
    return true;
}

int ThreeTilesMatchGameManager::ValidPosition(const Tile& tile) const {
    const int i = indexOf(tile);
    return i < 0 ? static_cast<int>(tileMatchingList.size()) : board_->entryIndex(i);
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

// Asks the model for a lost game rather than counting the bar.
bool ThreeTilesMatchGameManager::MatchArrayIsFull() const {
    return board_ && board_->outcome() == TileBoardModel::Outcome::Lost;
}

// ---------------------------------------------------------------- matches

void ThreeTilesMatchGameManager::CheckMatch(Tile&) {
    if (!board_ || !board_->lastPickMatched()) return;
    std::vector<Tile*> matched;
    for (int i : board_->lastMatch()) matched.push_back(tileAt_[static_cast<size_t>(i)].get());
    if (!matched[0] || !matched[1] || !matched[2]) return;
    const Vec3 middle = matched[1]->transform().position();
    auto& tweens = engine().system<Tweens>();
    // The one-second delay outlasts the 0.8 s move into the bar, so the picked tile arrives before
    // it shrinks.
    for (Tile* t : matched) tweens.scaleTo(t->gameObject(), {0, 0, 0}, kShrinkTime, kShrinkDelay);
    // middle is copied because the Tile components are destroyed below, before the particle plays.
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
    // The object is fetched and kept before its Tile goes. matchedObjects_ lets clearTiles remove
    // it if the board ends before the delayed destroy at 1 + 0.15 + 0.05 = 1.2 s.
    for (Tile* t : matched) {
        GameObject& object = t->gameObject();
        std::erase_if(tiles, [&](const Ref<Tile>& r) { return r.get() == t; });
        matchedObjects_.emplace_back(&object);
        engine().destroy(*t);
        engine().destroy(object, kShrinkDelay + kShrinkTime + 0.05f);
    }
}

void ThreeTilesMatchGameManager::FillTile() {
    // Reads the bar as it is when the delay ends, so tiles picked meanwhile go to their current
    // slots too.
    for (size_t i = 0; i < tileMatchingList.size() && i < slotPositions.size(); ++i)
        if (Tile* t = tileMatchingList[i].get()) moveTile(t->gameObject(), slotPositions[i], kCloseUpMove);
}

void ThreeTilesMatchGameManager::afterOnBoard(float seconds, std::function<void()> step) {
    // Remembers the board's number at the time of the call; the step runs only if the manager
    // still exists and the same board still stands.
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
    // won_ lets a win be reported once per board; clearTiles resets it.
    if (!board_ || board_->outcome() != TileBoardModel::Outcome::Won || won_) return;
    won_ = true;
    Log::info("Level Completed.");
    playSound("tile_win");
    if (uiManager) uiManager->ShowLevelFinishedAnimation();
    startRoutine(Util::callApi("/levelFinished", finishedReport()));
    if (uiManager && uiManager->levelFinishedMenu)
        if (auto* menu = uiManager->levelFinishedMenu->component<DeathMenu>(); menu && menu->currentLevelText)
            menu->currentLevelText->text(levelTitle());
    // A made level is not one of the list, whose finished levels open the next ones.
    if (!made_) recordLevelFinished();
}

// Stores the index counted from 0, the form levelOpen looks for: finishing index 2 opens index 3.
void ThreeTilesMatchGameManager::recordLevelFinished() {
    SaveManager* saves = SaveManager::Instance;
    if (!saves) {
        Log::warning("no save manager in the tile scene; level {0} is not recorded as finished", currentLevel);
        return;
    }
    std::vector<int>& done = saves->loadedSaveData.levelsFinished;
    // A level won again is neither added twice nor saved again.
    if (std::find(done.begin(), done.end(), currentLevel) != done.end()) return;
    done.push_back(currentLevel);
    saves->SaveGame(saves->loadedSaveData);
}

void ThreeTilesMatchGameManager::playSound(const char* clip) {
    // Without an AudioManager object or component the sound is skipped.
    if (GameObject* o = engine().find("AudioManager"))
        if (auto* audio = o->component<AudioManager>()) audio->PlayEffect(clip, false);
}

}  // namespace minicade::ThreeTilesMatch
