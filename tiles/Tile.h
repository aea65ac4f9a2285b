#pragma once
// One tile of the board: a box collider and three sprites drawn bottom to top (background,
// picture, mask). `name`, the picture's sprite name, is what matching compares.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/physics/ContactFilter.h"

namespace minicade {
class BoxCollider;
class SpriteRenderer;
}  // namespace minicade

namespace minicade::ThreeTilesMatch {

class Tile : public Component {
public:
    // The tile may still be covered; the template sets it, so every tile starts covered. A pick
    // that frees the tile clears it.
    bool isOverlapped = true;
    Ref<SpriteRenderer> cardBackgroundRenderer;
    Ref<SpriteRenderer> cardImageRenderer;
    // Enabled: covered, cannot be picked.
    Ref<SpriteRenderer> maskRenderer;
    std::string name;
    ContactFilter contactFilter;
    // The tile's index in its board's model (its level line); -1 before it is on a board.
    int boardIndex = -1;

    BoxCollider* collider() const;
    bool masked() const;
    void masked(bool on);
    // Lit as the hint's pick: the background glows.
    void hinted(bool on);
    bool hinted() const { return hinted_; }
    // The drawing orders of the background, the picture and the mask.
    void sortingOrders(int background, int picture, int mask);

protected:
    void onCreate() override;

private:
    bool hinted_ = false;
};

}  // namespace minicade::ThreeTilesMatch
