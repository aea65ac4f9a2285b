/*
 * Draws the quads in order, each as a rotated rectangle copy. The tint is state on the texture
 * rather than part of the copy, so draw sets it before copying whenever texture or tint changes.
 */
#include "platform/sdl/QuadCopier.h"

#include <cmath>
#include <numbers>

namespace minicade::window {

namespace {

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void copy(SDL_Renderer* renderer, const WorldQuad& q) {
    SDL_FPoint origin = q.origin, across = q.across;
    const SDL_FPoint down = q.down;
    // A mirrored quad is an upright one mirrored across, then turned.
    const bool mirrored = across.x * down.y - across.y * down.x < 0;
    // With across (-10, 0) and down (0, 10) the cross product is -100: the origin moves to the
    // other end of across, across becomes (10, 0), and the flip restores the mirroring at 0
    // degrees.
    if (mirrored) {
        origin = {origin.x + across.x, origin.y + across.y};
        across = {-across.x, -across.y};
    }
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    const SDL_FPoint centre{origin.x + (across.x + down.x) / 2, origin.y + (across.y + down.y) / 2};
    // SDL turns the copy about the centre of dst, so dst is the unturned rectangle around the
    // quad's centre.
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const double degrees = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
    SDL_RenderCopyExF(renderer, q.gpu, &q.source, &dst, degrees, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace

int QuadCopier::draw(SDL_Renderer* renderer, std::span<const WorldQuad> quads) {
    int runs = 0;
    SDL_Texture* texture = nullptr;
    SDL_Color tint{};
    for (const WorldQuad& q : quads) {
        if (q.gpu != texture) {
            texture = q.gpu;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            ++runs;
        } else if (sameColor(q.tint, tint)) {
            copy(renderer, q);
            continue;
        }
        // A new texture gets its tint even if the last one had the same, as it may still hold
        // another colour.
        tint = q.tint;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        copy(renderer, q);
    }
    return runs;
}

}  // namespace minicade::window
