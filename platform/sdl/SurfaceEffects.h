#pragma once
// The light map and the post-processing look drawn by hand into a software surface (RGBA32), as
// the renderer's blended copies draw them (see EffectsPass.cpp) but without their per-pixel
// generic blending: the light map at half the area's resolution, the ambient light plus each
// light's disc added (clamped), multiplied over the picture two by two pixels; then the colour
// filter multiplied and the vignette blended on top. Rows are shared out among the drawing
// threads.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Workers.h"

namespace minicade::window {

// A point light's disc on the light map: its box in light-map pixels as the renderer truncates
// it, and its colour (times its intensity).
struct LightDisc {
    SDL_Rect box;
    SDL_Color color;
};

// A square alpha picture (the disc's or the vignette's gradient), sampled nearest.
struct AlphaPicture {
    int size = 0;
    std::vector<uint8_t> alpha;  // rows top-down
};

class SurfaceEffects {
public:
    explicit SurfaceEffects(Workers& workers) : workers_(workers) {}

    // The light map's size for an area.
    static SDL_Point lightMapSize(SDL_Rect area) { return {std::max(1, area.w / 2), std::max(1, area.h / 2)}; }

    void applyLights(SDL_Surface* surface, SDL_Rect area, SDL_Color ambient, std::span<const LightDisc> discs,
                     const AlphaPicture& disc);
    // `filter` multiplies unless white; `vignette`'s alpha is the vignette's intensity (none at 0).
    void applyPostProcess(SDL_Surface* surface, SDL_Rect area, SDL_Color filter, SDL_Color vignette,
                          const AlphaPicture& gradient);

private:
    void buildLightMap(SDL_Point size, SDL_Color ambient, std::span<const LightDisc> discs, const AlphaPicture& disc);

    Workers& workers_;
    std::vector<uint32_t> lightMap_;  // RGB32 as the surface's, rows top-down
};

}  // namespace minicade::window
