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

// Calls disc(box, colour) for each point light's disc on the light map (half the game area's
// pixels): its box, and its colour times its intensity.
template <class Disc>
void SceneRenderer::forEachLightDisc(Engine& engine, const View& view, Disc&& disc) {
    const float k = 0.5f;  // light map pixels per game pixel
    engine.findObjectsOfType(lights_);
    for (Light2D* light : lights_) {
        if (light->global() || light->intensity() <= 0 || light->radius() <= 0) continue;
        SDL_FPoint at = view.pixels(light->transform().position().xy());
        float r = light->radius() * view.pixelsPerUnit * k;
        Color c = light->color();
        float i = light->intensity();
        disc(SDL_FRect{at.x * k - r, at.y * k - r, 2 * r, 2 * r}, SDL_Color{channel(c.r * i), channel(c.g * i), channel(c.b * i), 255});
    }
}

void SceneRenderer::drawLights(Engine& engine, const View& view, SDL_Rect area) {
    Light2D::Ambient ambient = Light2D::ambient(engine);
    if (!ambient.lit) return;
    const SDL_Color ambientColor{channel(ambient.color.r), channel(ambient.color.g), channel(ambient.color.b), 255};
    if (surface_) {
        // What the renderer has queued lands first.
        SDL_RenderFlush(renderer_);
        lightDiscs_.clear();
        forEachLightDisc(engine, view, [&](SDL_FRect box, SDL_Color c) {
            // The renderer's copies take whole pixels of the box, truncated.
            lightDiscs_.push_back({{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                                    static_cast<int>(box.h)}, c});
        });
        effects_.applyLights(surface_, area, ambientColor, lightDiscs_, discAlpha_);
        return;
    }
    SDL_Point size = SurfaceEffects::lightMapSize(area);
    if (!lightMap_ || size.x != lightMapSize_.x || size.y != lightMapSize_.y) {
        if (lightMap_) SDL_DestroyTexture(lightMap_);
        lightMap_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        lightMapSize_ = size;
        if (!lightMap_) return;  // no render targets: draw unlit rather than fail
        SDL_SetTextureScaleMode(lightMap_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, lightMap_);
    SDL_SetRenderDrawColor(renderer_, ambientColor.r, ambientColor.g, ambientColor.b, 255);
    SDL_RenderClear(renderer_);
    if (lightDisc_) {
        SDL_SetTextureBlendMode(lightDisc_, SDL_BLENDMODE_ADD);
        forEachLightDisc(engine, view, [&](SDL_FRect box, SDL_Color c) {
            SDL_SetTextureColorMod(lightDisc_, c.r, c.g, c.b);
            SDL_RenderCopyF(renderer_, lightDisc_, nullptr, &box);
        });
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
    if (surface_) {
        SDL_RenderFlush(renderer_);
        const SDL_Color v = toSdlColor(look.vignetteColor);
        effects_.applyPostProcess(surface_, area, {channel(f.r), channel(f.g), channel(f.b), 255},
                                  {v.r, v.g, v.b, look.vignetteIntensity > 0 ? channel(look.vignetteIntensity) : Uint8{0}},
                                  vignetteAlpha_);
        return;
    }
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
