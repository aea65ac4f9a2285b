/*
 * Reads a current and a maximum value from the owner and draws them as a bar and a text, once at
 * the start and then on each change event.
 */
#include "ui/HealthBar.h"

namespace minicade {

void hud::drawBar(GameObject* bar, TextLabel* text, int value, int max) {
    // The casts avoid integer division: 30 of 120 gives a scale of 0.25, not 0.
    if (bar) bar->transform().localScale({max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.f, 1, 1});
    if (text) text->text(format("{0}/{1}", value, max));
}

void HealthBar::onStart() {
    UpdateHUD();
    bindOwner();
}

void HealthBar::bindOwner() {
    GameObject* o = owner.get();
    if (!o) return;
    Ref<HealthBar> self(this);
    auto redraw = [self] {
        if (self) self->UpdateHUD();
    };
    // An owner may have both components; either event then redraws, but UpdateHUD() shows the
    // fighter's points.
    if (auto* health = o->component<Health>()) health->OnUIChange.addListener(redraw);
    if (auto* fighter = o->component<Fighter>()) fighter->hpChanged.addListener(redraw);
}

void HealthBar::UpdateHUD() {
    int v = 0, m = 0;
    GameObject* o = owner.get();
    if (Fighter* f = o ? o->component<Fighter>() : nullptr) {
        v = f->hitPoint();
        m = f->maxHitPoint();
    } else if (Health* h = o ? o->component<Health>() : nullptr) {
        v = h->value();
        m = h->maxValue;
    }
    hud::drawBar(bar.get(), text.get(), v, m);
}

}  // namespace minicade
