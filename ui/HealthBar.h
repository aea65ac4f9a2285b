#pragma once
// A bar and a "value/max" text for a fighter's hit points or a bounded counter. The bar is a
// rectangle scaled along x. ValueBar<T> reads a counter of kind T (Stamina for the StaminaBar)
// unless the owner is a fighter and `useFighterHp` is set.
#include "core/Fighter.h"
#include "core/Health.h"
#include "core/Stamina.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/TextLabel.h"
#include "skills/DisplayNumber.h"

namespace minicade {

namespace hud {
// Draws value / max into a bar (x scale; 0 for a maximum of 0) and a "{0}/{1}" text.
void drawBar(GameObject* bar, TextLabel* text, int value, int max);
}  // namespace hud

class HealthBar : public Component {
public:
    Ref<GameObject> owner;
    Ref<GameObject> bar;
    Ref<TextLabel> text;

    void UpdateHUD();
    void bindOwner();

protected:
    void onStart() override;
};

template <class T>
class ValueBar : public Component {
public:
    Ref<GameObject> owner;
    Ref<GameObject> bar;
    Ref<TextLabel> text;
    bool useFighterHp = true;

    void UpdateHUD() {
        int v = 0, m = 0;
        GameObject* o = owner.get();
        if (Fighter* f = o ? o->component<Fighter>() : nullptr; f && useFighterHp) {
            v = f->hitPoint();
            m = f->maxHitPoint();
        } else if (T* counter = o ? o->component<T>() : nullptr) {
            v = counter->value();
            m = counter->maxValue;
        }
        hud::drawBar(bar.get(), text.get(), v, m);
    }

protected:
    void onStart() override {
        UpdateHUD();
        if (T* counter = owner ? owner->component<T>() : nullptr) {
            Ref<ValueBar> self(this);
            counter->OnUIChange.addListener([self] {
                if (self) self->UpdateHUD();
            });
        }
    }
};

class StaminaBar : public ValueBar<Stamina> {
public:
    StaminaBar() { useFighterHp = false; }
};

}  // namespace minicade
