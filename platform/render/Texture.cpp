/*
 * Stores an image as one byte array, four bytes per pixel, and converts between float colours and
 * bytes on the way in and out. setPixel() and fill() round through toByte(), while blit() copies
 * raw bytes. The writes here leave the revision alone, so a caller finishes them with apply().
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/Log.h"

namespace minicade {

namespace {
int clampSize(const std::string& name, int size) {
    int clamped = std::clamp(size, 1, Texture::kMaxSize);
    if (clamped != size) Log::warning("texture '{0}': size {1} clamped to {2}", name, size, clamped);
    return clamped;
}
}  // namespace

uint8_t toByte(float channel) {
    if (!(channel > 0)) return 0;  // also NaN
    if (channel >= 1) return 255;
    // Adding 0.5 before truncating rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<uint8_t>(channel * 255.f + 0.5f);
}

// Members initialise in declaration order: name_ is filled before clampSize() logs with it, and
// pixels_ is sized from the clamped width_ and height_.
Texture::Texture(std::string name, int width, int height, Color fill)
    : name_(std::move(name)), width_(clampSize(name_, width)), height_(clampSize(name_, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    this->fill(fill);
}

std::shared_ptr<Texture> Texture::create(std::string name, int width, int height, Color fill) {
    return std::make_shared<Texture>(std::move(name), width, height, fill);
}

void Texture::setPixel(int x, int y, Color c) {
    if (!inside(x, y)) return;
    // In a texture 8 wide, pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::getPixel(int x, int y) const {
    if (!inside(x, y)) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color::rgba8(p[0], p[1], p[2], p[3]);
}

void Texture::fill(Color c) {
    const uint8_t bytes[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(bytes, bytes + 4, &pixels_[i]);
}

// Alpha is overwritten too, not blended. With x = -2 the source's first two columns are skipped.
void Texture::blit(const Texture& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* from = &source.pixels_[(static_cast<size_t>(sy) * source.width_ + sx) * 4];
            std::copy(from, from + 4, &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4]);
        }
    }
}

}  // namespace minicade
