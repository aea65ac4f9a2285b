#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Rgba32.h"

namespace minicade::window {

SDL_Color toSdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

namespace {

// The camera's world-to-screen mapping (origin bottom left) as the game area's (y down), taken
// at three points: the view is orthographic, so it is affine.
WorldToPixels pixelMapping(const Camera& camera, int height) {
    auto at = [&](Vec2 w) {
        Vec3 s = camera.worldToScreenPoint({w.x, w.y, 0});
        return SDL_FPoint{s.x, static_cast<float>(height) - s.y};
    };
    SDL_FPoint o = at({0, 0}), x = at({1, 0}), y = at({0, 1});
    return {{x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}, o};
}

}  // namespace

SceneRenderer::WorldDrawing SceneRenderer::bestFor(SDL_Renderer* renderer, const SDL_Surface* surface) {
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software) return WorldDrawing::Geometry;
    return rgba32::drawableByHand(surface) ? WorldDrawing::IntoSurface : WorldDrawing::Copies;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetFolder, WorldDrawing world,
                             SDL_Surface* surface)
    : renderer_(renderer),
      // Without a surface of the layout drawn by hand, the renderer's own copies draw the world.
      worldDrawing_(world == WorldDrawing::IntoSurface && !rgba32::drawableByHand(surface) ? WorldDrawing::Copies
                                                                                                     : world),
      surface_(worldDrawing_ == WorldDrawing::IntoSurface ? surface : nullptr),
      textures_(renderer, surface_ != nullptr),
      text_(renderer, std::move(assetFolder)),
      workers_(Workers::threadsForThisMachine("MINICADE_DRAW_THREADS")) {
    lightDisc_ = makeGradient(discAlpha_);
    vignette_ = makeGradient(vignetteAlpha_);
}

SceneRenderer::~SceneRenderer() {
    for (SDL_Texture* t : {lightMap_, lightDisc_, vignette_})
        if (t) SDL_DestroyTexture(t);
}

// The alpha of a white disc fading out to its rim (lights), or of a clear centre darkening
// toward the corners (vignette).
AlphaPicture SceneRenderer::gradient(int size, bool vignette) {
    AlphaPicture picture{size, std::vector<uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size))};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = vignette ? std::clamp((d - 0.55f) / 0.85f, 0.f, 1.f) : std::clamp(1 - d, 0.f, 1.f);
            a = vignette ? a * a * (3 - 2 * a) : a * a;
            picture.alpha[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = toByte(a);
        }
    return picture;
}

// The gradient as a white texture of that alpha.
SDL_Texture* SceneRenderer::makeGradient(const AlphaPicture& picture) {
    std::vector<uint32_t> pixels(picture.alpha.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t alpha = picture.alpha[i];
        // RGBA32 is R, G, B, A in memory: on little-endian hosts that is ABGR as a word.
        pixels[i] = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (alpha << 24) | 0x00FFFFFFu : 0xFFFFFF00u | alpha;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.size, picture.size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), picture.size * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void SceneRenderer::draw(Engine& engine, SDL_Rect area) {
    counts_ = {};
    textures_.startFrame();
    const uint64_t textsBefore = text_.textsRendered();
    // Each pass is timed with what it queued carried out.
    auto timed = [this](double& ms, auto&& pass) {
        auto start = std::chrono::steady_clock::now();
        pass();
        SDL_RenderFlush(renderer_);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    View view;
    view.camera = Camera::main(engine);
    view.width = area.w;
    view.height = area.h;
    // Black bars beside a letterboxed area, or all black without a camera; drawn by hand, the
    // world's tiles paint the background themselves.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const bool letterboxed = area.x > 0 || area.y > 0 || area.w < outputW || area.h < outputH;
    SDL_RenderSetViewport(renderer_, nullptr);
    if (letterboxed || !view.camera) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &area);
    if (view.camera) {
        SDL_Color bg = toSdlColor(view.camera->backgroundColor());
        view.background = {bg.r, bg.g, bg.b, 255};
        if (worldDrawing_ != WorldDrawing::IntoSurface) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_Rect whole{0, 0, area.w, area.h};
            SDL_RenderFillRect(renderer_, &whole);
        }
        view.pixelsPerUnit = static_cast<float>(area.h) / (2 * view.camera->orthographicSize());
        view.rotation = view.camera->transform().rotation();
        Vec2 eye = view.camera->transform().position().xy();
        // The box around the view as turned: what the camera sees, and for a turned view the
        // corners beside it.
        Vec2 half = view.camera->halfExtents();
        float turn = view.rotation * std::numbers::pi_v<float> / 180.f;
        float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
        Vec2 reach{c * half.x + s * half.y, s * half.x + c * half.y};
        view.world = {eye.x - reach.x, eye.y - reach.y, 2 * reach.x, 2 * reach.y};
        view.pixels = pixelMapping(*view.camera, view.height);
        timed(counts_.worldMs, [&] { drawWorld(engine, view, area); });
        timed(counts_.lightsMs, [&] { drawLights(engine, view, area); });
        // After the light map: labels stay readable in the dark.
        timed(counts_.worldTextsMs, [&] { drawWorldTexts(engine, view); });
        timed(counts_.postProcessMs, [&] { drawPostProcess(engine, area); });
    }
    timed(counts_.uiMs, [&] { drawUi(engine, area.h); });
    counts_.textsRendered = static_cast<int>(text_.textsRendered() - textsBefore);
    counts_.cachedTexts = static_cast<int>(text_.cachedTexts());
    if (++frames_ % 600 == 0) textures_.prune();
}

}  // namespace minicade::window
