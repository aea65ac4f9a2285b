#pragma once
// The pixel layout drawn by hand: RGBA32 is R, G, B, A in memory, whatever the byte order of a
// word, so the channels sit at shifts that depend on it.
#include <SDL.h>

#include <cstdint>

namespace minicade::window::rgba32 {

constexpr bool kLittle = SDL_BYTEORDER == SDL_LIL_ENDIAN;
constexpr int kR = kLittle ? 0 : 24, kG = kLittle ? 8 : 16, kB = kLittle ? 16 : 8, kA = kLittle ? 24 : 0;

inline uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xFFu; }
inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r << kR | g << kG | b << kB | a << kA; }

// A surface of this layout whose pixels can be written directly.
inline bool drawableByHand(const SDL_Surface* surface) {
    return surface && surface->format && surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pitch % 4 == 0 &&
           !SDL_MUSTLOCK(surface);
}

}  // namespace minicade::window::rgba32
