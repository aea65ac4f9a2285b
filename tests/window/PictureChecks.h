#pragma once
// What the window tests read off the pictures they draw: where to keep them for a look, and how
// many pixels in an area differ from another picture or match a colour rule.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace minicade::testsupport {

// Under the build folder (ctest points the data folder there); read it before a test moves the
// data folder elsewhere.
inline std::filesystem::path pictureFolder() {
    const char* data = std::getenv("MINICADE_DATA_DIR");
    auto dir = std::filesystem::path(data ? data : std::filesystem::temp_directory_path().string()) / "window";
    std::filesystem::create_directories(dir);
    return dir;
}

inline Rect around(Vec2 centre, float half) { return {centre.x - half, centre.y - half, 2 * half, 2 * half}; }

inline int differingPixels(const Texture& a, const Texture& b, Rect area) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (area.contains({x + 0.5f, y + 0.5f})) {
                Color p = a.getPixel(x, y), q = b.getPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
            }
    return n;
}

inline int matchingPixels(const Texture& t, Rect area, const std::function<bool(Color)>& match) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (area.contains({x + 0.5f, y + 0.5f}) && match(t.getPixel(x, y))) ++n;
    return n;
}

}  // namespace minicade::testsupport
