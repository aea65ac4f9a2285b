#pragma once
// The window backend's entry points. It draws and plays what the engine's presentation model
// holds and feeds the window's input into the engine; nothing here is needed to run headless.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace minicade {

class Engine;
class Texture;

namespace window {

struct WindowOptions {
    std::string title = "Minicade";
    int width = 1280, height = 720;  // the window's first size; the game keeps 16:9 inside it
    bool vsync = true;
};

// Opens a resizable window and steps the engine once per displayed frame until it quits or the
// window is closed. Returns the process exit code (non-zero when no window could be opened).
int run(Engine& engine, const WindowOptions& options = {});

// Steps the engine `frames` times, drawing each frame offscreen at `size`, and returns the last
// picture (pixel (0, 0) bottom left), or null when no renderer could be made. Uses SDL's software
// renderer on a surface, so it needs no display and no video driver; sound goes to SDL's silent
// driver unless SDL_AUDIODRIVER names another.
std::shared_ptr<Texture> renderOffscreen(Engine& engine, int frames, Vec2i size = {1280, 720});

// Draws the engine's frame as it stands offscreen at `size` (software renderer, as
// renderOffscreen), without stepping it or playing sound: the draw alone, for measuring it.
class OffscreenDrawing {
public:
    // How the world part is drawn: by hand into the software surface (as renderOffscreen draws),
    // one renderer copy a picture (as a window's software renderer draws it), or one geometry
    // call a run of one texture (as a window's accelerated renderer draws it; the software
    // renderer draws upright mirrored or quarter-turned pictures of it wrongly).
    enum class World { IntoSurface, Copies, Geometry };
    explicit OffscreenDrawing(Vec2i size = {1280, 720}, World world = World::IntoSurface);
    ~OffscreenDrawing();
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    // False when no renderer could be made (logged); draw() then does nothing.
    bool ok() const { return parts_ != nullptr; }
    // What one frame submitted: world sprites of sprite renderers (what the camera sees of them),
    // runs of world pictures of one texture, pictures found hidden under opaque ones (and so not
    // drawn), texts rendered anew rather than found in the text cache, the texts the cache holds,
    // and each pass's time in milliseconds.
    struct Counts {
        int sprites = 0;
        int stateChanges = 0;
        int hidden = 0;
        int textsRendered = 0;
        int cachedTexts = 0;
        double worldMs = 0, lightsMs = 0, worldTextsMs = 0, postProcessMs = 0, uiMs = 0;
    };
    Counts draw(Engine& engine);
    // The last frame drawn (pixel (0, 0) bottom left).
    std::shared_ptr<Texture> picture() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

bool savePng(const Texture& picture, const std::filesystem::path& file);
// Null (logged) when the file is missing or not a picture.
std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);

// Replaces the engine's generated sprites and sounds with files from the asset folder:
// sprites/<name>.png and sounds/<name>.wav (sub-folders become library folders). A file that
// cannot be read is logged and the generated one stays.
void loadAssetOverrides(Engine& engine, const std::filesystem::path& assetFolder);

// A display server to open a window on (X11 or Wayland).
bool displayAvailable();

}  // namespace window
}  // namespace minicade
