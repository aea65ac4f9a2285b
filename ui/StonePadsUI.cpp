/*
 * Builds one image per inactive sprite at start, then swaps in the active sprite for each pad the
 * game manager records as collected. Start fills the image list, and each later activation reads
 * the collected flags again.
 */
#include "ui/StonePadsUI.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

void StonePadsUI::onStart() {
    Template plain{"PadImage", [](GameObject& o) {
                       o.addComponent<RectTransform>();
                       o.addComponent<Image>();
                   }};
    for (size_t i = 0; i < inactiveStonePads.size(); ++i) {
        GameObject& o = engine().instantiate(padImagePrefab ? padImagePrefab : plain, gameObject());
        auto* image = o.component<Image>();
        if (!image) {
            Log::error("stone pad image template '{0}' has no image", o.name());
            continue;
        }
        image->sprite(inactiveStonePads[i]);
        // Three columns, 40 units apart, with rows going down: index 4 gives column 1, row 1, so
        // (40, -40).
        if (auto* rect = o.component<RectTransform>())
            rect->anchoredPosition({40.f * static_cast<float>(i % 3), -40.f * static_cast<float>(i / 3)});
        o.setActive(true);
        padImages.emplace_back(image);
    }
    lightCollected();
}

void StonePadsUI::onActivate() {
    Log::debug("StonePadsUI OnEnable");
    lightCollected();
}

// Sprites change from inactive to active here and not back. While padImages is still empty, a call
// changes nothing.
void StonePadsUI::lightCollected() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return;
    for (size_t i = 0; i < padImages.size() && i < game->stonePadsCollected.size(); ++i)
        if (game->stonePadsCollected[i] && padImages[i] && i < activeStonePads.size())
            padImages[i]->sprite(activeStonePads[i]);
}

}  // namespace minicade
