/*
 * Draws the tap game's three sprites pixel by pixel and hands them, together with its sounds, to
 * the engine's libraries. Each drawing function fills a texture by formula and wraps it in a
 * sprite at one shared scale. registerTapArt then adds those whose names are still free, so art
 * that was registered earlier wins over the generated one.
 */
#include "content/tap/TapArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"

namespace minicade::content {

namespace {

constexpr const char* kFolder = "Sprites/tap";
constexpr float kPixelsPerUnit = 16;

SpritePtr sprite(std::shared_ptr<Texture> t) { return Sprite::fromTexture(std::move(t), kPixelsPerUnit); }

// Grass in two greens with darker tufts, lighter toward the middle where the hero stands.
SpritePtr ground() {
    const int w = 320, h = 192;
    auto t = Texture::create("tap_ground", w, h);
    const Color light = Color::rgba8(112, 168, 84), dark = Color::rgba8(84, 138, 66), tuft = Color::rgba8(60, 108, 52);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (static_cast<float>(x) - w / 2.f) / w, dy = (static_cast<float>(y) - h / 2.f) / h;
            // This is 1 in the middle and 0 from a distance of 0.625 outward. It lowers the noise
            // a patch needs to turn light from 0.55 at the far edges to 0.2 in the middle.
            float centre = 1 - std::min(1.f, std::sqrt(dx * dx + dy * dy) * 1.6f);
            float n = arena_art::cellNoise(x / 8, y / 8, 41);
            Color c = n + centre * 0.35f > 0.55f ? light : dark;
            if (arena_art::cellNoise(x, y, 7) > 0.985f) c = tuft;
            t->setPixel(x, y, c);
        }
    return sprite(t);
}

// A pale ring fading inward: drawn at its widest, shown while the push lasts.
SpritePtr ring() {
    const int size = 80;
    auto t = Texture::create("tap_ring", size, size);
    const float r = size / 2.f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
            if (d > r) continue;
            // The bright rim is 10 pixels deep: alpha is 0.78 at the radius, 0.255 five pixels
            // inside it, and 0.08 from ten pixels inward.
            float edge = std::clamp(1 - (r - d) / 10, 0.f, 1.f);
            t->setPixel(x, y, Color{0.85f, 0.95f, 1, 0.08f + 0.7f * edge * edge});
        }
    return sprite(t);
}

// A four-pointed yellow star.
SpritePtr spark() {
    const int size = 12;
    auto t = Texture::create("tap_spark", size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = std::abs(x + 0.5f - size / 2.f), dy = std::abs(y + 0.5f - size / 2.f);
            // Limiting the product cuts away the diagonals: (0.5, 2.5) gives 1.25 and is yellow,
            // (1.5, 1.5) gives 2.25 and is left out.
            if (dx * dy < 1.6f && dx + dy < 6) t->setPixel(x, y, dx + dy < 2.5f ? Color::white() : Color::rgba8(255, 220, 90));
        }
    return sprite(t);
}

}  // namespace

void registerTapArt(Engine& engine) {
    auto& sprites = engine.system<SpriteLibrary>();
    for (SpritePtr s : {ground(), ring(), spark()})
        if (!sprites.find(s->name)) sprites.registerSprite(std::move(s), kFolder);
    auto& sounds = engine.system<AudioLibrary>();
    for (AudioClipPtr& c : tap_art::makeTapSounds())
        if (!sounds.find(c->name())) sounds.registerClip(std::move(c));
}

}  // namespace minicade::content
