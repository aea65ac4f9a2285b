#pragma once
// A writable RGBA image. Pixel (0, 0) is the bottom-left corner, as in world and screen space.
// Writes stay in memory until apply(), which bumps the revision the window backend watches, so a
// texture repainted in a loop is uploaded once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace minicade {

class Texture {
public:
    static constexpr int kMaxSize = 8192;

    // Sizes outside 1..kMaxSize are clamped (and logged).
    Texture(std::string name, int width, int height, Color fill = Color::clear());
    static std::shared_ptr<Texture> create(std::string name, int width, int height, Color fill = Color::clear());

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range coordinates are ignored on write and read as clear.
    void setPixel(int x, int y, Color c);
    Color getPixel(int x, int y) const;
    void fill(Color c);
    // Copies `source`'s pixels into this texture with its bottom-left corner at (x, y), clipped.
    void blit(const Texture& source, int x, int y);

    // Publishes the writes made since the last apply.
    void apply() { ++revision_; }
    uint64_t revision() const { return revision_; }

    // Smooth (bilinear) or blocky (nearest) sampling when drawn scaled; pixel art is blocky.
    bool smooth() const { return smooth_; }
    void smooth(bool on) { smooth_ = on; }

    // RGBA8, row by row from the bottom row up.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::string name_;
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    bool smooth_ = false;
};

uint8_t toByte(float channel);

}  // namespace minicade
