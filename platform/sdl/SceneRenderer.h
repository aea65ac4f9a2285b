#pragma once
// Draws one frame of the engine's presentation model into the current SDL render target:
// the main camera's view of the world (tile maps, sprites, after-images and particles in sorting
// order, world texts), the lights as a darkening light map, the post-processing look, and then
// the user interfaces on top. Drawing into a software surface, the world, the light map and the
// post-processing look are drawn by hand, shared among a few threads.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Workers.h"
#include "platform/sdl/GeometryBatcher.h"
#include "platform/sdl/QuadCopier.h"
#include "platform/sdl/SurfaceEffects.h"
#include "platform/sdl/SurfaceRasterizer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/WorldQuad.h"

namespace minicade {
class Engine;
class Camera;
class Tilemap;
class SpriteLibrary;
class Image;
class TextLabel;
class AfterImageTrail;
class ParticleEffect;
class Light2D;
struct UiElement;
}

namespace minicade::window {

class SceneRenderer {
public:
    // How the world part is drawn: by hand into the software surface the renderer draws on, one
    // renderer copy a picture, or one geometry call a run of one texture.
    enum class WorldDrawing { IntoSurface, Copies, Geometry };
    // The best a renderer allows: into its surface where it is known and of the layout drawn by
    // hand, copies for another software renderer, geometry for the others.
    static WorldDrawing bestFor(SDL_Renderer* renderer, const SDL_Surface* surface);

    // `surface`: the surface the renderer draws on, for WorldDrawing::IntoSurface.
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetFolder, WorldDrawing world,
                  SDL_Surface* surface = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `area`: the game's rectangle on the render target (letterboxed).
    void draw(Engine& engine, SDL_Rect area);

    TextRenderer& text() { return text_; }

    // What the last frame submitted: world sprites of sprite renderers (after culling), runs of
    // world quads of one texture (one texture setting each), quads that drawing into the
    // surface found hidden under opaque ones, and each pass's time in milliseconds (its queued
    // drawing carried out at its end), texts rendered anew rather than found in the text cache,
    // and the texts the cache holds.
    struct DrawCounts {
        int sprites = 0;
        int stateChanges = 0;
        int hidden = 0;
        int textsRendered = 0;
        int cachedTexts = 0;
        double worldMs = 0, lightsMs = 0, worldTextsMs = 0, postProcessMs = 0, uiMs = 0;
    };
    const DrawCounts& counts() const { return counts_; }

private:
    // The world as the main camera sees it, in the game area's pixels (SDL's y down).
    struct View {
        Camera* camera = nullptr;
        int width = 0, height = 0;
        float pixelsPerUnit = 1;
        float rotation = 0;
        Rect world;  // the world rectangle around what the camera sees (around a turned view too)
        WorldToPixels pixels;
        SDL_Color background{0, 0, 0, 255};
    };

    // world
    void drawWorld(Engine& engine, const View& view, SDL_Rect area);
    void addTilemap(const Tilemap& map, const View& view, SpriteLibrary& library);
    void addSprite(const View& view, const Sprite& sprite, Vec2 position, float rotation, Vec2 scale, bool flipX,
                   bool flipY, Color color);
    void addSprite(const View& view, const Sprite& sprite, const SpriteQuad& corners, bool flipX, bool flipY, Color color);
    bool pictureQuad(const Sprite& sprite, Color color, WorldQuad& q);
    static bool pictureQuad(const Sprite& sprite, const TextureCache::Picture& picture, WorldQuad& q);
    static void placeQuad(const View& view, const SpriteQuad& corners, bool flipX, bool flipY, WorldQuad& q);
    void fillSpriteQuads();
    void drawWorldTexts(Engine& engine, const View& view);
    // effects
    void drawLights(Engine& engine, const View& view, SDL_Rect area);
    void drawPostProcess(Engine& engine, SDL_Rect area);
    template <class Disc>
    void forEachLightDisc(Engine& engine, const View& view, Disc&& disc);
    // user interface
    void drawUi(Engine& engine, int height);
    void drawImage(const Image& image, const UiElement& element, int height);
    void drawLabel(const TextLabel& label, const UiElement& element, int height);
    void drawText(const TextLabel& label, SDL_FRect box, int pixelSize, bool wrap, float outlinePixels);

    static AlphaPicture gradient(int size, bool vignette);
    SDL_Texture* makeGradient(const AlphaPicture& picture);

    // One thing to draw in the world other than a sprite renderer's sprite.
    struct Drawable {
        enum class Kind { Tilemap, Trail, Particles };
        Kind kind = Kind::Tilemap;
        const void* item = nullptr;
        size_t index = 0;  // the snapshot of a trail
    };
    void collectDrawables(Engine& engine, const View& view);
    void takeSprites(const View& view);
    void sortDrawables();
    void addDrawable(const Drawable& d, const View& view, SpriteLibrary& library, const Sprite& dot);

    SDL_Renderer* renderer_;
    WorldDrawing worldDrawing_;
    SDL_Surface* surface_;
    TextureCache textures_;
    TextRenderer text_;
    SDL_Texture* lightMap_ = nullptr;
    SDL_Point lightMapSize_{0, 0};
    AlphaPicture discAlpha_ = gradient(128, false), vignetteAlpha_ = gradient(256, true);
    SDL_Texture* lightDisc_ = nullptr;
    SDL_Texture* vignette_ = nullptr;
    uint64_t frames_ = 0;
    DrawCounts counts_;
    // Kept from frame to frame, so that collecting the drawables allocates nothing.
    std::vector<Drawable> drawables_;
    // Everything drawn in the world, in drawing order once sorted: its (layer, order) as one
    // number and its creation (sprites only), and a sprite (in sprites_) or a drawable (in
    // drawables_). The drawing walks this list alone; what it needs of a sprite is in it.
    struct Keyed {
        uint64_t key = 0;
        uint64_t serial = 0;
        uint32_t index = 0;
        bool sprite = false;
        bool drawn = false;  // a sprite with a picture to draw
    };
    std::vector<Keyed> keyed_, keyedBuffer_;
    std::vector<SpriteRenderer*> spriteRenderers_;
    // What drawing needs of a sprite renderer, taken in the shared-out chunks: whether it is drawn
    // and in view, its place in the order, and its quad but for the picture (where it lands and
    // its tint).
    struct SpriteTaken {
        bool seen = false;  // drawn and in view; the rest is set only then
        const Sprite* sprite = nullptr;
        int layer = 0, order = 0;
        uint64_t serial = 0;
        SDL_FPoint origin{}, across{}, down{};
        SDL_Color tint{};
        TextureCache::Picture picture;  // looked up in order once the chunks are done
    };
    std::vector<SpriteTaken> sprites_;  // per sprite renderer
    // The sprites' places in quads_, filled in shared-out chunks once the order is known.
    struct SpriteSlot {
        uint32_t quad = 0, sprite = 0;
    };
    std::vector<SpriteSlot> spriteSlots_;
    std::vector<TextLabel*> textLabels_;
    std::vector<Tilemap*> tilemaps_;
    std::vector<AfterImageTrail*> trails_;
    std::vector<ParticleEffect*> particleEffects_;
    std::vector<Light2D*> lights_;
    std::vector<WorldQuad> quads_;
    Workers workers_;
    SurfaceRasterizer rasterizer_{workers_};
    SurfaceEffects effects_{workers_};
    std::vector<LightDisc> lightDiscs_;
    GeometryBatcher batcher_;
    QuadCopier copier_;
};

SDL_Color toSdlColor(Color c);

}  // namespace minicade::window
