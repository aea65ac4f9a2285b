// Lights and post-processing: approximations with blend modes that every SDL renderer has.
//   - Lights: a light map (half the game area's resolution) cleared to the global light, with
//     each point light added as a soft disc, multiplied over the world.
//   - Post-processing: the colour filter multiplied over the picture and the vignette blended
//     on top. Saturation and contrast are kept in the model but not drawn.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SceneRenderer.h"

namespace minicade::window {

namespace {
Uint8 channel(float v) { return toByte(std::min(v, 1.f)); }
}  // namespace

void SceneRenderer::drawLights(Engine& engine, const View& view, SDL_Rect area) {
    Light2D::Ambient ambient = Light2D::ambient(engine);
    if (!ambient.lit) return;
    SDL_Point size{std::max(1, area.w / 2), std::max(1, area.h / 2)};
    if (!lightMap_ || size.x != lightMapSize_.x || size.y != lightMapSize_.y) {
        if (lightMap_) SDL_DestroyTexture(lightMap_);
        lightMap_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        lightMapSize_ = size;
        if (!lightMap_) return;  // no render targets: draw unlit rather than fail
        SDL_SetTextureScaleMode(lightMap_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, lightMap_);
    SDL_SetRenderDrawColor(renderer_, channel(ambient.color.r), channel(ambient.color.g), channel(ambient.color.b), 255);
    SDL_RenderClear(renderer_);
    if (lightDisc_) {
        SDL_SetTextureBlendMode(lightDisc_, SDL_BLENDMODE_ADD);
        const float k = 0.5f;  // light map pixels per game pixel
        for (Light2D* light : engine.findObjectsOfType<Light2D>()) {
            if (light->global() || light->intensity() <= 0 || light->radius() <= 0) continue;
            SDL_FPoint at = view.pixels(light->transform().position().xy());
            float r = light->radius() * view.pixelsPerUnit * k;
            Color c = light->color();
            float i = light->intensity();
            SDL_SetTextureColorMod(lightDisc_, channel(c.r * i), channel(c.g * i), channel(c.b * i));
            SDL_FRect dst{at.x * k - r, at.y * k - r, 2 * r, 2 * r};
            SDL_RenderCopyF(renderer_, lightDisc_, nullptr, &dst);
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetTextureBlendMode(lightMap_, SDL_BLENDMODE_MOD);
    SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer_, lightMap_, nullptr, &whole);
}

void SceneRenderer::drawPostProcess(Engine& engine, SDL_Rect area) {
    PostProcessLook look = PostProcessVolume::look(engine);
    SDL_Rect whole{0, 0, area.w, area.h};
    const Color f = look.colorFilter;
    if (f.r < 1 || f.g < 1 || f.b < 1) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, channel(f.r), channel(f.g), channel(f.b), 255);
        SDL_RenderFillRect(renderer_, &whole);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (look.vignetteIntensity > 0 && vignette_) {
        SDL_Color c = toSdlColor(look.vignetteColor);
        SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(vignette_, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(vignette_, channel(look.vignetteIntensity));
        SDL_RenderCopy(renderer_, vignette_, nullptr, &whole);
    }
}

}  // namespace minicade::window
