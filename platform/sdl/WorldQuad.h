#pragma once
// One textured rectangle of the world as it lands on the game area: where the top-left texel of
// its source rectangle lands, and the edges along the source's rows and columns (a turned or
// mirrored picture turns or mirrors them). Sprites, tiles, after-images and particles all become
// these, in drawing order, so that one pass can draw them however the renderer draws best.
#include <SDL.h>

#include <cstdint>

#include "platform/Math.h"

namespace minicade::window {

struct WorldQuad {
    SDL_Texture* gpu = nullptr;         // the picture on the renderer; quads in a row with one share it
    const uint32_t* texels = nullptr;   // the same picture in memory (RGBA32 rows top-down), for drawing by hand
    int textureWidth = 0, textureHeight = 0;
    bool smooth = false;                // bilinear rather than nearest sampling
    bool opaqueOrClear = false;         // every texel of the texture is opaque or clear
    SDL_FPoint origin{};                // game-area pixels (y down) of the source's top-left corner
    SDL_FPoint across{}, down{};        // the source's full width and full height, in game-area pixels
    SDL_Rect source{};                  // texel rectangle, rows top-down as SDL has them
    SDL_Color tint{255, 255, 255, 255};
};

// World units to game-area pixels for an orthographic view: pixel = world.x * x + world.y * y + offset.
struct WorldToPixels {
    SDL_FPoint x{}, y{}, offset{};
    SDL_FPoint operator()(Vec2 w) const { return {w.x * x.x + w.y * y.x + offset.x, w.x * x.y + w.y * y.y + offset.y}; }
};

}  // namespace minicade::window
