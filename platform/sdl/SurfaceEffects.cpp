/*
 * Lights and tints a finished picture in place, working on 32-bit pixels in bands of rows.
 * applyLights first builds the light map completely and then multiplies it over the area;
 * applyPostProcess is independent of it and keeps no state. Each band writes only its own rows, so
 * the threads need no locks. The jobs refer to locals of the calling method, so Workers::run must
 * not return before they are done. The area is not clipped here and has to lie inside the surface.
 */
#include "platform/sdl/SurfaceEffects.h"

#include <algorithm>

#include "platform/sdl/Rgba32.h"

namespace minicade::window {

namespace {

using namespace rgba32;
constexpr int kRows = 16;  // rows a job


// The renderer's nearest sampling when it stretches `from` texels over `to` pixels: pixel i shows
// texel (i * step) >> 16, stepping from the left edge.
struct Stretch {
    // 16.16 fixed point, rounded down, so a pixel below `to` never reaches texel `from`. For 128
    // texels over 50 pixels the step is 167772, and pixel 49 shows texel 125.
    uint32_t step;
    Stretch(int from, int to) : step(static_cast<uint32_t>((static_cast<int64_t>(from) << 16) / std::max(1, to))) {}
    int operator()(int i) const { return static_cast<int>((static_cast<uint64_t>(i) * step) >> 16); }
};

// Calls rows(first, end) for bands of `height` rows, shared out among the workers.
template <class Rows>
void inBands(Workers& workers, int height, Rows&& rows) {
    // Rounded up, with the last band cut short: 40 rows give the bands 0 to 16, 16 to 32 and 32 to
    // 40.
    const int bands = (height + kRows - 1) / kRows;
    workers.run(bands, [&](int, int band) { rows(band * kRows, std::min(height, (band + 1) * kRows)); });
}

}  // namespace

// The ambient light, then each disc added: its colour times the disc's alpha, clamped.
void SurfaceEffects::buildLightMap(SDL_Point size, SDL_Color ambient, std::span<const LightDisc> discs,
                                   const AlphaPicture& disc) {
    lightMap_.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), pack(ambient.r, ambient.g, ambient.b, 255));
    inBands(workers_, size.y, [&](int first, int end) {
        // Each band goes through all discs and draws just the rows it owns, so overlapping discs
        // never make two threads write one pixel.
        for (const LightDisc& d : discs) {
            const Stretch across(disc.size, d.box.w), down(disc.size, d.box.h);
            // Only the loop bounds are clipped. Sampling still counts from the box's own corner,
            // so a disc cut by the map's edge or by a band keeps its shape.
            const int x0 = std::max(0, d.box.x), x1 = std::min(size.x, d.box.x + d.box.w);
            const int y0 = std::max(first, d.box.y), y1 = std::min(end, d.box.y + d.box.h);
            for (int y = y0; y < y1; ++y) {
                const uint8_t* alphaRow = &disc.alpha[static_cast<size_t>(down(y - d.box.y)) * static_cast<size_t>(disc.size)];
                uint32_t* row = &lightMap_[static_cast<size_t>(y) * static_cast<size_t>(size.x)];
                for (int x = x0; x < x1; ++x) {
                    const uint32_t a = alphaRow[across(x - d.box.x)];
                    if (a == 0) continue;
                    const uint32_t p = row[x];
                    // A colour of 200 at alpha 128 adds 100; on a channel already at 180 the sum
                    // of 280 is held at 255.
                    auto add = [&](uint32_t c, int shift) { return std::min(255u, c * a / 255 + channel(p, shift)); };
                    row[x] = pack(add(d.color.r, kR), add(d.color.g, kG), add(d.color.b, kB), 255);
                }
            }
        }
    });
}

void SurfaceEffects::applyLights(SDL_Surface* surface, SDL_Rect area, SDL_Color ambient, std::span<const LightDisc> discs,
                                 const AlphaPicture& disc) {
    const SDL_Point size = lightMapSize(area);
    buildLightMap(size, ambient, discs, disc);
    // The surface's pitch is in bytes, while the pointers below step by 4-byte pixels.
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.y) * pitch + area.x;
    // For an even width the step is exactly half a texel, so each texel covers two pixels. For 641
    // pixels over 320 texels it is slightly less, and the last pixel still shows texel 319.
    const Stretch across(size.x, area.w), down(size.y, area.h);
    inBands(workers_, area.h, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint32_t* light = &lightMap_[static_cast<size_t>(down(y)) * static_cast<size_t>(size.x)];
            uint32_t* row = origin + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < area.w; ++x) {
                const uint32_t l = light[across(x)], p = row[x];
                // Light of 255 leaves a channel as it is, and light of 128 turns 200 into 100. The
                // picture keeps its own alpha.
                row[x] = pack(channel(l, kR) * channel(p, kR) / 255, channel(l, kG) * channel(p, kG) / 255,
                              channel(l, kB) * channel(p, kB) / 255, channel(p, kA));
            }
        }
    });
}

void SurfaceEffects::applyPostProcess(SDL_Surface* surface, SDL_Rect area, SDL_Color filter, SDL_Color vignette,
                                      const AlphaPicture& gradient) {
    // A white filter would change nothing, and neither would a vignette of intensity 0; an empty
    // gradient has no texels to read. If neither effect is left, the pixels are not touched.
    const bool filtered = filter.r < 255 || filter.g < 255 || filter.b < 255, vignetted = vignette.a > 0 && gradient.size > 0;
    if (!filtered && !vignetted) return;
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.y) * pitch + area.x;
    const Stretch across(gradient.size, area.w), down(gradient.size, area.h);
    inBands(workers_, area.h, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint32_t* row = origin + static_cast<ptrdiff_t>(y) * pitch;
            // The row pointer is null without a vignette and is read only under the same flag.
            const uint8_t* alphaRow = vignetted ? &gradient.alpha[static_cast<size_t>(down(y)) * static_cast<size_t>(gradient.size)] : nullptr;
            for (int x = 0; x < area.w; ++x) {
                uint32_t r = channel(row[x], kR), g = channel(row[x], kG), b = channel(row[x], kB), a = channel(row[x], kA);
                // The filter comes before the vignette, so the vignette's own colour is not
                // filtered.
                if (filtered) r = filter.r * r / 255, g = filter.g * g / 255, b = filter.b * b / 255;
                if (vignetted) {
                    // The vignette's white texels tinted, faded by its intensity, and blended over.
                    const uint32_t va = alphaRow[across(x)] * uint32_t{vignette.a} / 255;
                    if (va > 0) {
                        // Black at va 128 over a channel of 200 leaves 127 * 200 / 255 = 99.
                        auto over = [&](uint32_t c, uint32_t d) { return (va < 255 ? c * va / 255 : c) + (255 - va) * d / 255; };
                        r = over(vignette.r, r), g = over(vignette.g, g), b = over(vignette.b, b);
                        // An opaque pixel stays opaque: va + (255 - va) is 255.
                        a = va + (255 - va) * a / 255;
                    }
                }
                row[x] = pack(r, g, b, a);
            }
        }
    });
}

}  // namespace minicade::window
