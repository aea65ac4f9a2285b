// The world part of a frame: tile maps, sprites, after-images and particles in sorting order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/AfterImageTrail.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/sdl/GrowFor.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/WorldQuad.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/TextLabel.h"

namespace minicade::window {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Rect boundsOf(const SpriteQuad& q) {
    float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
    for (const Vec2& c : q.corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A (layer, order) as one number of the same order: each signed half with its sign bit flipped.
uint64_t sortKey(int layer, int order) {
    return uint64_t{static_cast<uint32_t>(layer) ^ 0x80000000u} << 32 | (static_cast<uint32_t>(order) ^ 0x80000000u);
}

}  // namespace

// Only what overlaps the view is kept; the lists are the renderer's own from frame to frame.
void SceneRenderer::collectDrawables(Engine& engine, const View& view) {
    drawables_.clear();
    keyed_.clear();
    auto other = [this](int layer, int order, Drawable d) {
        keyed_.push_back({sortKey(layer, order), 0, static_cast<uint32_t>(drawables_.size()), false, false});
        drawables_.push_back(d);
    };
    engine.findObjectsOfType(tilemaps_);
    for (Tilemap* map : tilemaps_) {
        auto* r = map->gameObject().component<TilemapRenderer>();
        if (r && !r->isActiveAndEnabled()) continue;
        other(r ? r->sortingLayerIndex() : TilemapRenderer::defaultLayerIndex(), r ? r->sortingOrder() : 0,
              {Drawable::Kind::Tilemap, map});
    }
    engine.findObjectsOfType(spriteRenderers_);
    growFor(spriteRenderers_, spriteRenderers_.size());  // room for the next frame's
    takeSprites(view);
    // In list order, so that consecutive sprites mostly share a texture and its look-up.
    growFor(keyed_, keyed_.size() + sprites_.size());
    for (size_t i = 0; i < sprites_.size(); ++i) {
        SpriteTaken& t = sprites_[i];
        if (!t.seen) continue;
        t.picture = textures_.picture(t.sprite->texture);
        const bool drawn = t.picture.gpu && t.sprite->rect.width > 0 && t.sprite->rect.height > 0;
        keyed_.push_back({sortKey(t.layer, t.order), t.serial, static_cast<uint32_t>(i), true, drawn});
    }
    engine.findObjectsOfType(trails_);
    for (AfterImageTrail* t : trails_)
        for (size_t i = 0; i < t->snapshots().size(); ++i) {
            const auto& snap = t->snapshots()[i];
            other(snap.sortingLayerIndex, snap.sortingOrder, {Drawable::Kind::Trail, t, i});
        }
    engine.findObjectsOfType(particleEffects_);
    for (ParticleEffect* p : particleEffects_) {
        if (p->particles().empty()) continue;
        other(sortingLayerIndex(p->settings.sortingLayer), p->settings.sortingOrder, {Drawable::Kind::Particles, p});
    }
    sortDrawables();
}

// What drawing needs of each sprite renderer: its corners as SpriteRenderer::bounds() finds them,
// whether it is drawn and overlaps the view, its place in the order and where its quad lands.
// Reads only, shared out in chunks; the drawing then reads these in order rather than the
// components.
void SceneRenderer::takeSprites(const View& view) {
    constexpr size_t kChunk = 512;
    growFor(sprites_, spriteRenderers_.size());
    sprites_.resize(spriteRenderers_.size());
    const int chunks = static_cast<int>((spriteRenderers_.size() + kChunk - 1) / kChunk);
    workers_.run(chunks, [this, &view](int, int chunk) {
        const size_t end = std::min(spriteRenderers_.size(), (static_cast<size_t>(chunk) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(chunk) * kChunk; i < end; ++i) {
            const SpriteRenderer& s = *spriteRenderers_[i];
            SpriteTaken& taken = sprites_[i];
            taken.seen = false;
            if (!s.sprite() || s.color().a <= 0) continue;
            const Transform& t = s.transform();
            const SpriteQuad corners =
                spriteQuad(*s.sprite(), t.position().xy(), t.rotation(), t.lossyScale().xy(), s.flipX(), s.flipY());
            taken.seen = overlaps(boundsOf(corners), view.world);
            if (!taken.seen) continue;
            taken.sprite = s.sprite().get();
            taken.layer = s.sortingLayerIndex();
            taken.order = s.sortingOrder();
            taken.serial = s.serial();
            WorldQuad q;
            placeQuad(view, corners, s.flipX(), s.flipY(), q);
            taken.origin = q.origin, taken.across = q.across, taken.down = q.down;
            taken.tint = toSdlColor(s.color());
        }
    });
}

// The drawing order: by (layer, order, creation). Orders may be as many as the sprites (an order
// per object, as for sorting by height), so the (layer, order) keys are radix sorted, a byte a
// pass and only the bytes in which keys differ, which keeps the list order within a group: the
// engine's creation order already, but for the groups a sort by creation then fixes.
void SceneRenderer::sortDrawables() {
    const size_t n = keyed_.size();
    growFor(keyedBuffer_, n);
    keyedBuffer_.resize(n);
    uint32_t counts[8][256] = {};
    for (const Keyed& k : keyed_)
        for (int b = 0; b < 8; ++b) ++counts[b][(k.key >> (8 * b)) & 0xFF];
    for (int b = 0; b < 8; ++b) {
        uint32_t* count = counts[b];
        if (n == 0 || count[(keyed_[0].key >> (8 * b)) & 0xFF] == n) continue;  // one value: nothing moves
        uint32_t place = 0;
        for (int v = 0; v < 256; ++v) {
            const uint32_t c = count[v];
            count[v] = place;
            place += c;
        }
        for (const Keyed& k : keyed_) keyedBuffer_[count[(k.key >> (8 * b)) & 0xFF]++] = k;
        keyed_.swap(keyedBuffer_);
    }
    // Within each group, creation order: sprites' serials (from 1) are unique, and the rest (0)
    // keep their list order, which is their order in drawables_.
    for (size_t lo = 0; lo < n;) {
        size_t hi = lo + 1;
        bool sorted = true;
        for (; hi < n && keyed_[hi].key == keyed_[lo].key; ++hi) sorted = sorted && keyed_[hi - 1].serial <= keyed_[hi].serial;
        if (!sorted)
            std::sort(keyed_.begin() + static_cast<std::ptrdiff_t>(lo), keyed_.begin() + static_cast<std::ptrdiff_t>(hi),
                      [](const Keyed& a, const Keyed& b) { return std::pair{a.serial, a.index} < std::pair{b.serial, b.index}; });
        lo = hi;
    }
}

// The picture part of a quad: the sprite's texture and texel rectangle, and the tint. False when
// there is nothing to draw.
bool SceneRenderer::pictureQuad(const Sprite& sprite, Color color, WorldQuad& q) {
    if (!pictureQuad(sprite, textures_.picture(sprite.texture), q)) return false;
    q.tint = toSdlColor(color);
    return true;
}

// The same but for the tint, with the sprite's texture looked up already.
bool SceneRenderer::pictureQuad(const Sprite& sprite, const TextureCache::Picture& picture, WorldQuad& q) {
    if (!picture.gpu || sprite.rect.width <= 0 || sprite.rect.height <= 0) return false;
    const Texture& t = *sprite.texture;
    q.gpu = picture.gpu;
    q.texels = picture.texels;
    q.textureWidth = t.width();
    q.textureHeight = t.height();
    q.smooth = t.smooth();
    q.opaqueOrClear = picture.opaqueOrClear;
    q.source = {static_cast<int>(sprite.rect.x), static_cast<int>(static_cast<float>(t.height()) - sprite.rect.yMax()),
                static_cast<int>(sprite.rect.width), static_cast<int>(sprite.rect.height)};
    return true;
}

// A sprite as drawn at this pose: its corners where the view puts them, the texel rectangle's
// top-left corner first (mirroring picks another corner, and a negative scale mirrors too).
void SceneRenderer::addSprite(const View& view, const Sprite& sprite, Vec2 position, float rotation, Vec2 scale,
                              bool flipX, bool flipY, Color color) {
    addSprite(view, sprite, spriteQuad(sprite, position, rotation, scale, flipX, flipY), flipX, flipY, color);
}

void SceneRenderer::addSprite(const View& view, const Sprite& sprite, const SpriteQuad& corners, bool flipX, bool flipY,
                              Color color) {
    WorldQuad q;
    if (!pictureQuad(sprite, color, q)) return;
    placeQuad(view, corners, flipX, flipY, q);
    quads_.push_back(q);
}

void SceneRenderer::placeQuad(const View& view, const SpriteQuad& corners, bool flipX, bool flipY, WorldQuad& q) {
    // Corners lower-left first, counter-clockwise: the top-left texel sits at corner 3 unmirrored.
    static constexpr int kOrigin[2][2] = {{3, 0}, {2, 1}}, kAcross[2][2] = {{2, 1}, {3, 0}}, kDown[2][2] = {{0, 3}, {1, 2}};
    const int fx = flipX ? 1 : 0, fy = flipY ? 1 : 0;
    const SDL_FPoint o = view.pixels(corners.corners[kOrigin[fx][fy]]);
    const SDL_FPoint a = view.pixels(corners.corners[kAcross[fx][fy]]), d = view.pixels(corners.corners[kDown[fx][fy]]);
    q.origin = o;
    q.across = {a.x - o.x, a.y - o.y};
    q.down = {d.x - o.x, d.y - o.y};
}

// The sprites' quads in their slots, shared out in chunks: the picture was looked up in order.
void SceneRenderer::fillSpriteQuads() {
    constexpr size_t kChunk = 1024;
    const int chunks = static_cast<int>((spriteSlots_.size() + kChunk - 1) / kChunk);
    workers_.run(chunks, [this](int, int chunk) {
        const size_t end = std::min(spriteSlots_.size(), (static_cast<size_t>(chunk) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(chunk) * kChunk; i < end; ++i) {
            const SpriteSlot& slot = spriteSlots_[i];
            const SpriteTaken& s = sprites_[slot.sprite];
            WorldQuad& q = quads_[slot.quad];
            pictureQuad(*s.sprite, s.picture, q);
            q.origin = s.origin, q.across = s.across, q.down = s.down;
            q.tint = s.tint;
        }
    });
}

// Each tile fills its cell whatever the sprite's own size and pivot. With an upright view the cell
// edges are snapped to whole pixels, computed once per edge, so neighbouring tiles meet without
// seams.
void SceneRenderer::addTilemap(const Tilemap& map, const View& view, SpriteLibrary& library) {
    auto* r = map.gameObject().component<TilemapRenderer>();
    const Color tint = r ? r->color() : Color::white();
    const Vec3 scale = map.transform().lossyScale();
    const Vec2 cell{map.cellSize().x * scale.x, map.cellSize().y * scale.y};
    const CellBounds b = map.cellBounds();
    const Vec2i lo = map.worldToCell({view.world.x, view.world.y, 0});
    const Vec2i hi = map.worldToCell({view.world.xMax(), view.world.yMax(), 0});
    const int x0 = std::max(b.xMin, std::min(lo.x, hi.x)), x1 = std::min(b.xMax - 1, std::max(lo.x, hi.x));
    const int y0 = std::max(b.yMin, std::min(lo.y, hi.y)), y1 = std::min(b.yMax - 1, std::max(lo.y, hi.y));
    const bool upright = std::abs(view.rotation - map.transform().rotation()) < 1e-3f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            TileRef tile = map.getTile({x, y});
            if (!tile) continue;
            SpritePtr s = library.get(tile->spriteName);
            const Color color = multiply(tile->color, tint);
            const Vec3 corner = map.cellToWorld({x, y});
            if (!upright) {
                Vec2 size = s->size();
                Vec2 at{corner.x + s->pivot.x * cell.x, corner.y + s->pivot.y * cell.y};
                Vec2 fit{size.x > 0 ? cell.x / size.x : 1, size.y > 0 ? cell.y / size.y : 1};
                addSprite(view, *s, at, map.transform().rotation(), fit, false, false, color);
                continue;
            }
            SDL_FPoint a = view.pixels(corner.xy());
            SDL_FPoint c = view.pixels(map.cellToWorld({x + 1, y + 1}).xy());
            auto snap = [](float v) { return static_cast<float>(std::lround(v)); };
            const float left = snap(std::min(a.x, c.x)), right = snap(std::max(a.x, c.x));
            const float top = snap(std::min(a.y, c.y)), bottom = snap(std::max(a.y, c.y));
            WorldQuad q;
            if (!pictureQuad(*s, color, q)) continue;
            q.origin = {left, top};
            q.across = {right - left, 0};
            q.down = {0, bottom - top};
            quads_.push_back(q);
        }
}

void SceneRenderer::addDrawable(const Drawable& d, const View& view, SpriteLibrary& library, const Sprite& dot) {
    switch (d.kind) {
        case Drawable::Kind::Trail: {
            auto* trail = static_cast<const AfterImageTrail*>(d.item);
            const auto& snap = trail->snapshots()[d.index];
            addSprite(view, *snap.sprite, snap.position, snap.rotation, snap.scale, snap.flipX, snap.flipY,
                      trail->colorOf(snap));
            break;
        }
        case Drawable::Kind::Particles: {
            auto* fx = static_cast<const ParticleEffect*>(d.item);
            const Sprite& sprite = fx->settings.sprite ? *fx->settings.sprite : dot;
            Vec2 unit = sprite.size();
            for (const Particle& p : fx->particles()) {
                float size = fx->sizeOf(p);
                Vec2 scale{unit.x > 0 ? size / unit.x : 1, unit.y > 0 ? size / unit.y : 1};
                addSprite(view, sprite, p.position, 0, scale, false, false, fx->colorOf(p));
            }
            break;
        }
        case Drawable::Kind::Tilemap:
            addTilemap(*static_cast<const Tilemap*>(d.item), view, library);
            break;
    }
}

void SceneRenderer::drawWorld(Engine& engine, const View& view, SDL_Rect area) {
    SpriteLibrary& library = engine.system<SpriteLibrary>();
    SpritePtr dot = library.get("particle");
    collectDrawables(engine, view);
    quads_.clear();
    spriteSlots_.clear();
    growFor(quads_, keyed_.size());
    growFor(spriteSlots_, keyed_.size());
    for (const Keyed& k : keyed_) {
        if (!k.sprite) {
            addDrawable(drawables_[k.index], view, library, *dot);
            continue;
        }
        // Its place is kept; fillSpriteQuads() fills it.
        ++counts_.sprites;
        if (!k.drawn) continue;
        spriteSlots_.push_back({static_cast<uint32_t>(quads_.size()), k.index});
        quads_.emplace_back();
    }
    fillSpriteQuads();
    switch (worldDrawing_) {
        case WorldDrawing::IntoSurface: {
            // What the renderer has queued (the clear, the background) lands first.
            SDL_RenderFlush(renderer_);
            counts_.hidden = rasterizer_.draw(surface_, area, view.background, quads_);
            SDL_Texture* current = nullptr;
            for (const WorldQuad& q : quads_)
                if (q.gpu != current) current = q.gpu, ++counts_.stateChanges;
            break;
        }
        case WorldDrawing::Copies: counts_.stateChanges = copier_.draw(renderer_, quads_); break;
        case WorldDrawing::Geometry: counts_.stateChanges = batcher_.draw(renderer_, quads_); break;
    }
}

void SceneRenderer::drawWorldTexts(Engine& engine, const View& view) {
    engine.findObjectsOfType(textLabels_);
    // Room for the next frame's; world texts come and go by the score (damage numbers).
    growFor(textLabels_, std::max(textLabels_.size(), TextRenderer::kMaxTexts));
    for (TextLabel* label : textLabels_) {
        if (!label->inWorld() || label->text().empty()) continue;
        const Transform& t = label->transform();
        float units = static_cast<float>(label->fontSize()) / TextLabel::kWorldPointsPerUnit * std::abs(t.lossyScale().y);
        int pixels = static_cast<int>(std::lround(units * view.pixelsPerUnit));
        if (pixels < 1) continue;
        SDL_FPoint at = view.pixels(t.position().xy());
        // A box of no size at the object: the alignment hangs the text off that point.
        SDL_FRect box{at.x, at.y, 0, 0};
        float outline = 0;
        if (auto* mesh = dynamic_cast<const TextMeshLabel*>(label))
            outline = mesh->outlineWidth() * static_cast<float>(pixels) / static_cast<float>(label->fontSize());
        drawText(*label, box, pixels, false, outline);
    }
}

}  // namespace minicade::window
