/*
 * Walks the quads in their given order and gathers neighbours of one texture into shared vertex
 * and index lists, which are sent off when the texture changes and once more at the end. Order is
 * kept, so quads that alternate between two textures cost a call each.
 */
#include "platform/sdl/GeometryBatcher.h"

namespace minicade::window {

int GeometryBatcher::draw(SDL_Renderer* renderer, std::span<const WorldQuad> quads) {
    int runs = 0;
    SDL_Texture* current = nullptr;
    for (const WorldQuad& q : quads) {
        if (q.gpu != current) {
            flush(renderer, current);
            current = q.gpu;
            // The tint travels in the vertices; a colour another pass left on the texture must not
            // multiply it again.
            SDL_SetTextureColorMod(current, 255, 255, 255);
            SDL_SetTextureAlphaMod(current, 255);
            SDL_SetTextureBlendMode(current, SDL_BLENDMODE_BLEND);
            ++runs;
        }
        add(q);
    }
    flush(renderer, current);
    return runs;
}

void GeometryBatcher::add(const WorldQuad& q) {
    const float tw = static_cast<float>(q.textureWidth), th = static_cast<float>(q.textureHeight);
    const float u0 = static_cast<float>(q.source.x) / tw, u1 = static_cast<float>(q.source.x + q.source.w) / tw;
    const float v0 = static_cast<float>(q.source.y) / th, v1 = static_cast<float>(q.source.y + q.source.h) / th;
    const SDL_FPoint o = q.origin, a = q.across, d = q.down;
    // Indices count from the start of the run: its second quad begins at vertex 4 and adds 4, 5,
    // 6, 4, 6, 7.
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({o, q.tint, {u0, v0}});
    vertices_.push_back({{o.x + a.x, o.y + a.y}, q.tint, {u1, v0}});
    vertices_.push_back({{o.x + a.x + d.x, o.y + a.y + d.y}, q.tint, {u1, v1}});
    vertices_.push_back({{o.x + d.x, o.y + d.y}, q.tint, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatcher::flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    // The first texture change comes here with a null texture and nothing to draw.
    if (texture && !indices_.empty())
        SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    // The lists are emptied even when nothing was drawn, since the next run numbers its vertices
    // from 0.
    vertices_.clear();
    indices_.clear();
}

}  // namespace minicade::window
