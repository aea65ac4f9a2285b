// The window's main loop and the offscreen renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/FrameTimeLog.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/SoundMixer.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"
#include "platform/ui/EventRouter.h"

namespace minicade::window {

namespace {

constexpr float kAspect = 16.f / 9.f;

// The libraries' start and end, once per window or offscreen run.
struct SdlLibraries {
    // Set once SDL itself has started. A font library that fails to start is logged but does not
    // clear it.
    bool ok = false;
    explicit SdlLibraries(Uint32 subsystems) {
        if (SDL_InitSubSystem(subsystems | SDL_INIT_EVENTS) != 0) {
            Log::error("SDL could not start: {0}", SDL_GetError());
            return;
        }
        // Kept so that the destructor gives back the same subsystems that were started; SDL counts
        // starts and stops for each.
        subsystems_ = subsystems | SDL_INIT_EVENTS;
        if (TTF_Init() != 0) Log::error("SDL_ttf could not start: {0}", TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
        ok = true;
    }
    ~SdlLibraries() {
        if (!ok) return;
        IMG_Quit();
        TTF_Quit();
        SDL_QuitSubSystem(subsystems_);
    }
    // A copy would shut the libraries down a second time.
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    Uint32 subsystems_ = 0;
};

// The largest 16:9 rectangle centred in the output.
SDL_Rect letterbox(int width, int height) {
    // An output without area would divide by zero below; a one pixel rectangle keeps the sizes
    // positive.
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    // Wider than 16:9, so bars go left and right: 2000x720 gives a width of 1280 starting at 360.
    // Otherwise the width is kept: 1280x800 gives a height of 720 starting at 40.
    if (static_cast<float>(width) / static_cast<float>(height) > kAspect) {
        int w = static_cast<int>(std::lround(static_cast<float>(height) * kAspect));
        return {(width - w) / 2, 0, w, height};
    }
    int h = static_cast<int>(std::lround(static_cast<float>(width) / kAspect));
    return {0, (height - h) / 2, width, h};
}

GameArea measure(SDL_Window* window, SDL_Renderer* renderer) {
    GameArea a;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_GetWindowSize(window, &a.windowWidth, &a.windowHeight);
    a.pixels = letterbox(outW, outH);
    // On a high density display the output has more pixels than the window has points: 2560 over
    // 1280 gives 2. A window without width falls back to 1.
    a.pixelsPerPoint = a.windowWidth > 0 ? static_cast<float>(outW) / static_cast<float>(a.windowWidth) : 1.f;
    return a;
}

int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a rate of 0 when it is unknown. The caller divides by the result, so only a
    // positive rate is passed on.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Honours an explicit SDL_AUDIODRIVER; otherwise offscreen runs mix into SDL's silent driver.
void preferSilentAudio() {
    if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

std::shared_ptr<Texture> readBack(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    std::shared_ptr<Texture> picture;
    // Without a rectangle SDL reads the current viewport, so it is reset first to get the whole
    // target, bars included.
    SDL_RenderSetViewport(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
        picture = textureFromSurface(s, "screenshot");
    else
        Log::error("the frame could not be read back: {0}", SDL_GetError());
    SDL_FreeSurface(s);
    return picture;
}

void renderFrames(Engine& engine, SDL_Renderer* renderer, SDL_Surface* surface, int frames, Vec2i size) {
    engine.system<EventRouter>();
    // The scene and the mixer live only in this function, so both are gone before the caller
    // destroys the renderer.
    SceneRenderer scene(renderer, assetFolder(), SceneRenderer::bestFor(renderer, surface), surface);
    SoundMixer mixer;
    SDL_Rect area = letterbox(size.x, size.y);
    // The game is told the size of its 16:9 area, not of the whole picture: 1280x720 in a picture
    // of 1280x800.
    engine.system<Input>().screenSize({static_cast<float>(area.w), static_cast<float>(area.h)});
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.step();
        scene.draw(engine, area);
        mixer.update(engine);
    }
}

}  // namespace

bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Draws with SDL's software renderer onto a plain surface: the same renderer the offscreen video
// driver would give, without loading any video driver (the offscreen driver probes EGL, whose
// libraries leak at exit under the leak checker), so it works on any machine, display or not.
std::shared_ptr<Texture> renderOffscreen(Engine& engine, int frames, Vec2i size) {
    if (size.x < 1 || size.y < 1) return nullptr;
    // Declared before the libraries, so it is destroyed after them: the hint is reset once SDL has
    // been shut down, on the early returns as well.
    struct HintBack {
        ~HintBack() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    } hintBack;
    preferSilentAudio();
    // No subsystem is asked for here, so only the events one is started and no video driver is
    // loaded.
    SdlLibraries sdl(0);
    if (!sdl.ok) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error("no software renderer: {0}", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    renderFrames(engine, renderer, surface, frames, size);
    auto picture = readBack(renderer, size.x, size.y);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return picture;
}

struct OffscreenDrawing::Parts {
    // The first member, so it is built before the others and destroyed after them, once the
    // destructor's body has released what needs SDL.
    SdlLibraries sdl{0};
    Vec2i size;
    SDL_Rect area{};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ~Parts() {
        // Reset by hand because members are destroyed only after this body, when the renderer the
        // scene works with would already be gone.
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenDrawing::OffscreenDrawing(Vec2i size, World world) {
    if (size.x < 1 || size.y < 1) return;
    // Built in a local and handed to parts_ only when complete. Any early return leaves parts_
    // null, which ok() reports, and the local releases what was already made.
    auto parts = std::make_unique<Parts>();
    if (!parts->sdl.ok) return;
    parts->size = size;
    parts->surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    parts->renderer = parts->surface ? SDL_CreateSoftwareRenderer(parts->surface) : nullptr;
    if (!parts->renderer) {
        Log::error("no software renderer: {0}", SDL_GetError());
        return;
    }
    parts->area = letterbox(size.x, size.y);
    const auto drawing = world == World::IntoSurface ? SceneRenderer::WorldDrawing::IntoSurface
                         : world == World::Copies    ? SceneRenderer::WorldDrawing::Copies
                                                     : SceneRenderer::WorldDrawing::Geometry;
    parts->scene = std::make_unique<SceneRenderer>(parts->renderer, assetFolder(), drawing, parts->surface);
    parts_ = std::move(parts);
}

// Defaulted here because the unique_ptr needs the full definition of Parts to delete it.
OffscreenDrawing::~OffscreenDrawing() = default;

OffscreenDrawing::Counts OffscreenDrawing::draw(Engine& engine) {
    if (!parts_) return {};
    engine.system<EventRouter>();
    engine.system<Input>().screenSize({static_cast<float>(parts_->area.w), static_cast<float>(parts_->area.h)});
    parts_->scene->draw(engine, parts_->area);
    // The renderer queues its copies; they are carried out here, inside the measured draw.
    SDL_RenderFlush(parts_->renderer);
    const SceneRenderer::DrawCounts& c = parts_->scene->counts();
    // Filled by position, so this order must match the order of the fields in Counts.
    return {c.sprites,       c.stateChanges, c.hidden,        c.textsRendered, c.cachedTexts,
            c.worldMs,       c.lightsMs,     c.worldTextsMs,  c.postProcessMs, c.uiMs};
}

std::shared_ptr<Texture> OffscreenDrawing::picture() const {
    return parts_ ? readBack(parts_->renderer, parts_->size.x, parts_->size.y) : nullptr;
}

int run(Engine& engine, const WindowOptions& options) {
    SdlLibraries sdl(SDL_INIT_VIDEO);
    if (!sdl.ok) return 1;
    // Picks nearest-pixel scaling. SDL reads the hint when a texture is created, so it has to be
    // set before the scene makes any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error("no window: {0}", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // The fallback asks for no vsync; the sleep at the end of the loop then paces the frames.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error("no renderer: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    {
        // The inner block ends the scene, the mixer and the translator before the renderer and
        // window are destroyed.
        SceneRenderer scene(renderer, assetFolder(), SceneRenderer::bestFor(renderer, nullptr));
        SoundMixer mixer;
        EventTranslator events(engine);
        engine.system<EventRouter>();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        // The ticks one frame may take: at 60 Hz with a billion ticks a second, 16,666,666.
        const Uint64 budget = frequency / static_cast<Uint64>(displayRefreshRate(window));
        FrameTimeLog frameTimes;
        Uint64 frameStart = SDL_GetPerformanceCounter(), previousStart = frameStart;
        while (!engine.quitRequested()) {
            // Measured anew each frame, since the window can be resized at any time. Events, input
            // and drawing then share the same area.
            GameArea area = measure(window, renderer);
            // The queue is emptied before the step, so the step sees the input that has arrived so
            // far.
            for (SDL_Event e; SDL_PollEvent(&e);) events.translate(e, area);
            engine.system<Input>().screenSize({static_cast<float>(area.pixels.w), static_cast<float>(area.pixels.h)});
            engine.step();
            scene.draw(engine, area.pixels);
            SDL_RenderPresent(renderer);
            mixer.update(engine);
            // Vsync makes presenting wait for the display; without it, sleep out the frame.
            Uint64 spent = SDL_GetPerformanceCounter() - frameStart;
            // Two times in milliseconds: the work of this frame including the present, and the
            // distance between the last two frame starts, which is 0 the first time round.
            frameTimes.add(spent * 1000.0 / frequency, (frameStart - previousStart) * 1000.0 / frequency);
            previousStart = frameStart;
            // Sleeps only when more than a millisecond is left, which also keeps the unsigned
            // subtraction from wrapping. With a budget of 16.67 ms and 4 ms spent, it asks for 12,
            // the fraction being dropped.
            if (spent + frequency / 1000 < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000 / frequency));
            // Taken after the sleep, so the sleep counts towards the distance between frames but
            // not towards the next frame's work.
            frameStart = SDL_GetPerformanceCounter();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace minicade::window
