// The made levels of the tile game: the daily level and the endless run, made by the level
// generator on the spot and played like the levels of the list, except that their results are
// reported with their seed and do not open levels of the list.
#include <algorithm>

#include "platform/Log.h"
#include "platform/Text.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/TileLevelGenerator.h"

namespace minicade::ThreeTilesMatch {

std::optional<ThreeTilesMatchGameManager::MadeLevel> ThreeTilesMatchGameManager::makeLevel(MadeLevel::Kind kind, int step,
                                                                                          double previousScore) const {
    const Day when = day.value_or(todayUtc());
    const int pictures = static_cast<int>(cardSprites.size());
    GeneratorOptions options = kind == MadeLevel::Kind::Daily ? dailyLevelOptions(when, pictures)
                                                              : endlessLevelOptions(when, step, previousScore, pictures);
    GenerateOutcome made = generateLevel(options);
    // Not hard enough for the endless run: more pictures, each try, make a level harder.
    const int basePictures = defaultPictureCount(options.tiles, options.difficulty, pictures);
    for (int more = 2; made.level && made.level->measure.score() < previousScore && basePictures + more <= pictures; more += 2) {
        options.pictures = std::min(options.tiles / 3, basePictures + more);
        GenerateOutcome harder = generateLevel(options);
        if (harder.level && harder.level->measure.score() > made.level->measure.score()) made = std::move(harder);
    }
    if (made.level && made.level->measure.score() < previousScore)
        Log::info("the endless level {0} measures {1}, below the {2} of the one before: the hardest deal found",
                  step + 1, made.level->measure.score(), previousScore);
    if (!made.level) {
        Log::error("no tile level could be made for seed {0}: {1}", options.seed, made.error);
        return std::nullopt;
    }
    return MadeLevel{kind, options.seed, step, made.level->measure.score(), std::move(made.level->tiles)};
}

void ThreeTilesMatchGameManager::startMade(std::optional<MadeLevel> level) {
    if (!level) return;
    showPlayControls();
    made_ = std::move(level);
    clearTiles();
    buildBoard(made_->tiles);
    if (mode == GameMode::Fight) prepareBattle();
    Log::info("made tile level: seed {0}, {1} tiles, difficulty {2}", made_->seed, made_->tiles.size(), made_->score);
}

void ThreeTilesMatchGameManager::startDaily() { startMade(makeLevel(MadeLevel::Kind::Daily, 0, 0)); }

void ThreeTilesMatchGameManager::startEndless() { startMade(makeLevel(MadeLevel::Kind::Endless, 0, 0)); }

// The endless run's next level, at least as hard as the one just won.
bool ThreeTilesMatchGameManager::goOnInEndless() {
    if (!made_ || made_->kind != MadeLevel::Kind::Endless) return false;
    std::optional<MadeLevel> next = makeLevel(MadeLevel::Kind::Endless, made_->step + 1, made_->score);
    if (!next) return false;
    made_ = std::move(next);
    clearTiles();
    buildBoard(made_->tiles);
    if (mode == GameMode::Fight) createEnemy();
    return true;
}

std::string ThreeTilesMatchGameManager::levelTitle() const {
    if (!made_) return format("第{0}关", currentLevel + 1);
    if (made_->kind == MadeLevel::Kind::Daily) return "每日关卡";
    return format("无尽模式 第{0}关", made_->step + 1);
}

OrderedStringMap ThreeTilesMatchGameManager::finishedReport() const {
    if (!made_) return {{"level", std::to_string(currentLevel)}};
    if (made_->kind == MadeLevel::Kind::Daily) return {{"level", "daily"}, {"seed", std::to_string(made_->seed)}};
    return {{"level", "endless"}, {"seed", std::to_string(made_->seed)}, {"step", std::to_string(made_->step)}};
}

}  // namespace minicade::ThreeTilesMatch
