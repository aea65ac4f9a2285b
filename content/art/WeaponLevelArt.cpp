// The weapons' upgraded looks: each weapon's own picture redrawn in two higher tiers, steel-blue
// with a cold glow ("_tier1") and gold with a warm halo and sparkles ("_tier2"). The picture grows
// by two pixels on every side for the glow, so its centre, and the pivot, stay where they were.
#include "content/art/ArenaArtParts.h"

#include <algorithm>

namespace minicade::content::arena_art {

namespace {

constexpr int kGlowMargin = 2;

struct Tier {
    const char* suffix;
    Color dark, light;  // the ramp the picture's shades are pulled toward, by brightness
    float pull;         // how far toward the ramp
    Color glow;
    bool sparkles;
};

const Tier kTiers[] = {
    {"_tier1", hexColor("#2a4a7a"), hexColor("#d8f4ff"), 0.45f, Color{0.4f, 0.85f, 1, 0.55f}, false},
    {"_tier2", hexColor("#7a4a0a"), hexColor("#fff0a0"), 0.6f, Color{1, 0.82f, 0.25f, 0.7f}, true},
};

float brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

Color lerpColour(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

bool opaqueAt(const Texture& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.width() && y < t.height() && t.getPixel(x, y).a > 0.5f;
}

std::shared_ptr<Texture> recoloured(const Texture& base, const std::string& name, const Tier& tier) {
    auto out = Texture::create(name, base.width() + 2 * kGlowMargin, base.height() + 2 * kGlowMargin);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            Color c = base.getPixel(x, y);
            if (c.a <= 0) continue;
            const float b = brightness(c);
            // The dark outline stays dark, so the shape keeps its edge.
            Color target = b < 0.12f ? c : lerpColour(tier.dark, tier.light, std::clamp(b * 1.2f, 0.f, 1.f));
            // Strong colours (a gem, a blade's glint) keep more of their own, so the weapon stays
            // recognisable in its new metal.
            const float saturation = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            Color mixed = lerpColour(c, target, tier.pull * (1 - 0.7f * saturation));
            mixed.a = c.a;
            out->setPixel(x + kGlowMargin, y + kGlowMargin, mixed);
        }
    // The glow: clear pixels within two pixels of the shape, fainter further out. Measured on a
    // copy of the shape, so the glow already painted does not spread itself.
    const Texture shape = *out;
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) {
            if (shape.getPixel(x, y).a > 0) continue;
            int nearest = 3;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (opaqueAt(shape, x + dx, y + dy)) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
            if (nearest > 2) continue;
            Color g = tier.glow;
            g.a *= nearest == 1 ? 1.f : 0.45f;
            out->setPixel(x, y, g);
        }
    if (tier.sparkles) {
        const Color spark = hexColor("#fffbe8");
        for (auto [fx, fy] : {std::pair{0.2f, 0.8f}, {0.8f, 0.25f}, {0.65f, 0.9f}}) {
            int x = static_cast<int>(fx * static_cast<float>(out->width() - 1));
            int y = static_cast<int>(fy * static_cast<float>(out->height() - 1));
            out->setPixel(x, y, spark);
            if (x > 0) out->setPixel(x - 1, y, Color{1, 1, 0.9f, 0.6f});
            if (x + 1 < out->width()) out->setPixel(x + 1, y, Color{1, 1, 0.9f, 0.6f});
        }
    }
    return out;
}

}  // namespace

SpriteList makeWeaponLevelSprites() {
    SpriteList out;
    for (const auto& s : makeItemSprites()) {
        const std::string& name = s.sprite->name;
        if (name.rfind("weapon_", 0) != 0) continue;
        for (const Tier& tier : kTiers)
            out.push_back({worldSprite(recoloured(*s.sprite->texture, name + tier.suffix, tier)), s.folder});
    }
    return out;
}

}  // namespace minicade::content::arena_art
