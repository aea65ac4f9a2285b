// The tile pictures: each a plain shape with a dark outline and a light highlight, and no two
// alike in shape, so that they stay apart at a glance even for a player who tells few colours
// apart; the colours differ as well.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/art/ArtKit.h"
#include "content/tiles/TileArt.h"
#include "platform/Text.h"

namespace minicade::content {

namespace tile_art {

namespace {

constexpr int kSize = 40;
constexpr float kPixelsPerUnit = 100;
const Color kInk = Color::rgba8(35, 25, 20);

using Shape = bool (*)(float u, float v);

float radius(float u, float v) { return std::sqrt(u * u + v * v); }
float angle(float u, float v) { return std::atan2(v, u); }

bool circle(float u, float v) { return radius(u, v) <= 0.8f; }
bool square(float u, float v) { return std::abs(u) <= 0.68f && std::abs(v) <= 0.68f; }
bool triangle(float u, float v) { return v >= -0.7f && v <= 0.8f && std::abs(u) <= (0.8f - v) * 0.58f; }
bool diamond(float u, float v) { return std::abs(u) + std::abs(v) <= 0.88f; }
bool star(float u, float v) {
    float a = angle(u, v) - std::numbers::pi_v<float> / 2;
    float k = std::cos(5 * a / 2);
    return radius(u, v) <= 0.42f + 0.45f * k * k;
}
bool heart(float u, float v) {
    float x = u * 1.25f, y = v * 1.25f + 0.15f;
    float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}
bool ring(float u, float v) { return radius(u, v) <= 0.85f && radius(u, v) >= 0.45f; }
bool plus(float u, float v) {
    return (std::abs(u) <= 0.27f && std::abs(v) <= 0.85f) || (std::abs(v) <= 0.27f && std::abs(u) <= 0.85f);
}
bool hexagon(float u, float v) {
    return std::abs(v) <= 0.78f && std::abs(u) * 0.866f + std::abs(v) * 0.5f <= 0.76f;
}
bool crescent(float u, float v) {
    float du = u - 0.38f, dv = v - 0.22f;
    return radius(u, v) <= 0.85f && du * du + dv * dv > 0.62f * 0.62f;
}
bool cross(float u, float v) {
    return std::abs(u) <= 0.8f && std::abs(v) <= 0.8f && (std::abs(u - v) <= 0.34f || std::abs(u + v) <= 0.34f);
}
bool drop(float u, float v) {
    float cu = u, cv = v + 0.28f;
    if (cu * cu + cv * cv <= 0.52f * 0.52f) return true;
    return v >= -0.28f && v <= 0.85f && std::abs(u) <= (0.85f - v) * 0.46f;
}
bool sparkle(float u, float v) { return std::sqrt(std::abs(u)) + std::sqrt(std::abs(v)) <= 0.98f; }
bool stripes(float u, float v) {
    if (std::abs(u) > 0.8f || std::abs(v) > 0.8f) return false;
    return static_cast<int>((v + 0.8f) / 0.32f) % 2 == 0;
}
bool arrow(float u, float v) {
    bool head = v >= 0.0f && v <= 0.85f && std::abs(u) <= (0.85f - v) * 0.95f;
    bool stem = v < 0.0f && v >= -0.85f && std::abs(u) <= 0.25f;
    return head || stem;
}
bool leaf(float u, float v) {
    float x = (u + v) * 0.7071f, y = (v - u) * 0.7071f;
    return (x - 0.48f) * (x - 0.48f) + y * y <= 0.81f && (x + 0.48f) * (x + 0.48f) + y * y <= 0.81f &&
           std::abs(y) <= 0.9f;
}

struct Look {
    Shape shape;
    Color colour;
};

const std::array<Look, kTilePictureCount> kLooks{{
    {circle, Color::rgba8(226, 60, 55)},     // red ball
    {square, Color::rgba8(245, 140, 30)},    // orange block
    {star, Color::rgba8(250, 205, 40)},      // yellow star
    {triangle, Color::rgba8(70, 180, 70)},   // green triangle
    {diamond, Color::rgba8(60, 120, 230)},   // blue diamond
    {heart, Color::rgba8(225, 80, 160)},     // pink heart
    {ring, Color::rgba8(40, 190, 200)},      // cyan ring
    {plus, Color::rgba8(150, 70, 200)},      // purple plus
    {hexagon, Color::rgba8(160, 210, 40)},   // lime hexagon
    {crescent, Color::rgba8(235, 230, 190)}, // pale moon
    {cross, Color::rgba8(40, 50, 120)},      // navy cross
    {drop, Color::rgba8(30, 150, 140)},      // teal drop
    {sparkle, Color::rgba8(250, 120, 200)},  // magenta sparkle
    {stripes, Color::rgba8(140, 90, 50)},    // brown stripes
    {arrow, Color::rgba8(120, 120, 130)},    // grey arrow
    {leaf, Color::rgba8(110, 140, 40)},      // olive leaf
}};

}  // namespace

SpritePtr makeTilePicture(int index) {
    const Look& look = kLooks[static_cast<size_t>(index) % kLooks.size()];
    auto t = Texture::create(tilePictureName(index), kSize, kSize);
    const float half = kSize / 2.f - 2;  // room for the outline
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = (static_cast<float>(x) + 0.5f - kSize / 2.f) / half;
            float v = (static_cast<float>(y) + 0.5f - kSize / 2.f) / half;
            if (!look.shape(u, v)) continue;
            // Lit from the top left.
            float light = 1.1f - 0.25f * (u - v);
            t->setPixel(x, y, arena_art::shaded(look.colour, std::clamp(light, 0.75f, 1.25f)));
        }
    arena_art::traceOutline(*t, kInk);
    return Sprite::fromTexture(t, kPixelsPerUnit, {0.5f, 0.5f});
}

}  // namespace tile_art

std::string tilePictureName(int index) { return format("tile_pic_{0}{1}", index / 10, index % 10); }

}  // namespace minicade::content
