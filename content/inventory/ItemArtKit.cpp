/*
 * Draws item pictures by testing the centre of each pixel against a line, polygon or ring and
 * setting those that hit. A picture starts as a blankItem, is painted and shaded in place, and
 * ends in finishItem, which outlines it and wraps it in a sprite.
 */
#include "content/inventory/ItemArtKit.h"

#include <algorithm>
#include <cmath>

#include "inventory/Item.h"

namespace minicade::content::inventory_art {

namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // t is the nearest point's share of the way from a to b. With a = (0, 0), b = (4, 0) and p =
    // (5, 3) it is 20 / 16, cut to 1. Equal ends give 0, so the line becomes a dot.
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
    Vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& c) {
    // Flips at each edge that a ray to the right crosses, so an odd count means inside. The y test
    // also skips level edges, which would divide by zero.
    bool in = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    return in;
}

template <class F>
void eachPixel(Texture& t, F&& f) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) f(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

}  // namespace

std::shared_ptr<Texture> blankItem(const std::string& picName) {
    return Texture::create(InventorySystem::itemSpriteName(picName), kItemPixels, kItemPixels);
}

void thickLine(Texture& t, Vec2 a, Vec2 b, float radius, Color c) {
    eachPixel(t, [&](int x, int y, Vec2 p) {
        if (segmentDistance(p, a, b) <= radius) t.setPixel(x, y, c);
    });
}

void fillPolygon(Texture& t, const std::vector<Vec2>& corners, Color c) {
    if (corners.size() < 3) return;
    eachPixel(t, [&](int x, int y, Vec2 p) {
        if (insidePolygon(p, corners)) t.setPixel(x, y, c);
    });
}

void ring(Texture& t, Vec2 centre, float inner, float outer, Color c) {
    eachPixel(t, [&](int x, int y, Vec2 p) {
        Vec2 d = p - centre;
        float r = std::sqrt(d.x * d.x + d.y * d.y);
        if (r >= inner && r <= outer) t.setPixel(x, y, c);
    });
}

void shadeBody(Texture& t, float strength) {
    const float size = static_cast<float>(kItemPixels);
    eachPixel(t, [&](int x, int y, Vec2 p) {
        Color c = t.getPixel(x, y);
        if (c.a <= 0.5f) return;
        // +1 at the top left, -1 at the bottom right.
        float lean = ((size - p.x) + p.y) / size - 1.f;
        // At strength 0.18 the top left corner pixel is scaled by about 1.17 and the bottom right
        // one by about 0.83.
        t.setPixel(x, y, arena_art::shaded(c, 1.f + strength * lean));
    });
}

std::shared_ptr<const Sprite> finishItem(std::shared_ptr<Texture> t, const std::string& picName) {
    // Comes after shading, which would tint the outline too.
    arena_art::traceOutline(*t, kInk);
    return Sprite::create(InventorySystem::itemSpriteName(picName), std::move(t),
                          {0, 0, static_cast<float>(kItemPixels), static_cast<float>(kItemPixels)}, {0.5f, 0.5f},
                          static_cast<float>(kItemPixels));
}

}  // namespace minicade::content::inventory_art
