// The hint of the tile game (bought in TileGameFlow.cpp as the undo is): it lights a free tile
// from which the level can still be won, or tells the player that no order wins any more.
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/Tile.h"
#include "tiles/TileHint.h"
#include "ui/UIManager.h"

namespace minicade::ThreeTilesMatch {

namespace {
constexpr Color kMessageColour{1, 0.85f, 0.4f, 1};
}

// Worked out again when the reward comes, since the board may have changed meanwhile.
void ThreeTilesMatchGameManager::showHint() {
    if (!board_ || board_->outcome() != TileBoardModel::Outcome::Playing) return;
    clearHint();
    const TileHint hint = findHint(*board_);
    switch (hint.kind) {
        case TileHint::Kind::Pick: {
            hintedTile_ = hint.tile;
            if (Tile* t = tileAt_[static_cast<size_t>(hint.tile)].get()) t->hinted(true);
            ++hintsShown_;
            Log::info("hint: tile {0}", hint.tile);
            return;
        }
        case TileHint::Kind::NoWinningOrder: return offerWayBack();
        case TileHint::Kind::NotFound: return sayNoHintFound();
    }
}

void ThreeTilesMatchGameManager::clearHint() {
    if (hintedTile_ >= 0 && hintedTile_ < static_cast<int>(tileAt_.size()))
        if (Tile* t = tileAt_[static_cast<size_t>(hintedTile_)].get()) t->hinted(false);
    hintedTile_ = -1;
}

void ThreeTilesMatchGameManager::offerWayBack() {
    Log::info("no winning order is left on this board");
    ++noWinningOrderShown_;
    if (noWinningOrderDialog) noWinningOrderDialog->setActive(true);
}

void ThreeTilesMatchGameManager::sayNoHintFound() {
    Log::info("the hint's search ran out of budget; no hint is given");
    if (uiManager) uiManager->ShowText("这一步太难算了，没有找到提示", 36, kMessageColour, {0.4f, 0.5f, 0}, {0, 0.5f, 0}, 2);
}

}  // namespace minicade::ThreeTilesMatch
