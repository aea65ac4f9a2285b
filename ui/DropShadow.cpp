#include "ui/DropShadow.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

namespace {

float halfSpriteHeight(const GameObject& object) {
    const SpriteRenderer* renderer = object.component<SpriteRenderer>();
    return renderer ? renderer->bounds().height / 2 : 0.f;
}

}  // namespace

void DropShadow::onStart() { CreateDropShadow(); }

void DropShadow::CreateDropShadow() {
    GameManager* manager = RunContext::gameOf(engine());
    if (!manager || !manager->scene().dropShadow) {
        // A fact about the run's setup rather than about this object: in a crowd of enemies each
        // would repeat it, so only the first says it outside the debug traces.
        static bool said = false;
        constexpr std::string_view line = "DropShadow on {0}: no game manager with a shadow template, no shadow made";
        if (said) Log::debug(line, gameObject().name());
        else Log::info(line, gameObject().name());
        said = true;
        return;
    }
    // A second call would otherwise leave the first shadow behind as a stray copy.
    if (shadow) engine().destroy(*shadow);
    GameObject& created = engine().instantiate(manager->scene().dropShadow, gameObject());
    created.name("Shadow");
    created.transform().localPosition({x_offset, y_offset - halfSpriteHeight(gameObject()), 0});
    shadow = created;
}

}  // namespace minicade
