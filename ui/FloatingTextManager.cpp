/*
 * Hands out texts from a pool and advances them all once per frame. Show() takes an idle entry, or
 * a new one, and overwrites what its last use left behind before activating it.
 */
#include "ui/FloatingTextManager.h"

#include "platform/Engine.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

// The entry returned is still inactive, so a second call before Show() yields the same one.
// Entries whose object is gone are passed over.
FloatingText* FloatingTextManager::GetFloatingText() {
    for (auto& t : floatingTexts)
        if (!t->active && t->go) return t.get();
    Template plain{"FloatingText", [](GameObject& o) { o.addComponent<TextLabel>(); }};
    GameObject* parent = textContainer ? textContainer.get() : &gameObject();
    GameObject& o = engine().instantiate(textPrefab ? textPrefab : plain, *parent);
    auto text = std::make_unique<FloatingText>();
    text->go = o;
    text->text = o.componentInChildren<TextLabel>(true);
    if (!text->text) Log::error("floating text template '{0}' has no text label", o.name());
    o.setActive(false);
    floatingTexts.push_back(std::move(text));
    // The entry lives on the heap, so this pointer survives growth of the vector, but the entry
    // may later carry another message.
    return floatingTexts.back().get();
}

FloatingText* FloatingTextManager::Show(const std::string& msg, int fontSize, Color color, Vec3 position,
                                        Vec3 motion, float duration) {
    FloatingText* t = GetFloatingText();
    if (t->text) {
        t->text->text(msg);
        t->text->color(color);
    }
    t->fontSize(fontSize);
    t->go->transform().position(position);
    t->go->transform().localScale({1, 1, 1});
    t->motion = motion;
    t->duration = duration;
    t->Show();
    return t;
}

void FloatingTextManager::onFrame() {
    for (auto& t : floatingTexts) t->UpdateFloatingText();
}

}  // namespace minicade
