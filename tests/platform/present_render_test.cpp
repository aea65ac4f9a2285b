/*
 * Checks textures, sprites, filled images, particles, post-processing volumes and lights by the
 * values they report, not by a drawn picture. Apart from the texture test, each one sets up a
 * fresh Engine and puts components on its objects. Only the particle test lets time pass; the
 * others read the result straight after a setter. Volumes and lights are never handed over to
 * anything: look() and ambient() take just the engine and combine what exists in it.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

using namespace minicade;

namespace {

TEST(PresentRender, TexturesStoreApplyAndClipPixels) {
    Texture t("mask", 4, 2);
    t.setPixel(0, 0, Color::white());
    t.setPixel(3, 1, {1, 1, 1, 0});
    t.setPixel(9, 9, Color::red());  // outside: ignored
    // Read after the pixel writes, so the check below measures apply() alone: one call adds
    // exactly one.
    uint64_t before = t.revision();
    t.apply();
    EXPECT_EQ(t.revision(), before + 1);
    EXPECT_EQ(t.getPixel(0, 0), Color::white());
    EXPECT_EQ(t.getPixel(3, 1), (Color{1, 1, 1, 0}));
    EXPECT_EQ(t.getPixel(-1, 0), Color::clear());
    LogCapture log;
    // Each side is forced into range on its own: 100000 comes down to kMaxSize and 0 goes up to 1.
    // The capture has to exist first, because the constructor does the logging.
    Texture huge("huge", 100000, 0);
    EXPECT_EQ(huge.width(), Texture::kMaxSize);
    EXPECT_EQ(huge.height(), 1);
    EXPECT_TRUE(log.contains("clamped"));
}

// The engine knows no art of its own: a library starts with what the program stocked it with
// (nothing here), and a name it lacks reads as the magenta stand-in, logged once.
TEST(PresentRender, MissingSpritesDrawMagentaAndAreLoggedOnce) {
    Engine engine;
    auto& sprites = engine.system<SpriteLibrary>();
    EXPECT_EQ(sprites.size(), 0u);
    EXPECT_EQ(engine.system<AudioLibrary>().names(), std::vector<std::string>{});
    sprites.registerSprite(Sprite::fromTexture(Texture::create("dot", 1, 1), 16), "Sprites");
    EXPECT_EQ(sprites.folder("Sprites").size(), 1u);

    LogCapture log;
    EXPECT_EQ(sprites.get("icons_35"), SpriteLibrary::missingSprite());
    sprites.get("icons_35");
    EXPECT_EQ(log.count("icons_35"), 1);
}

TEST(PresentRender, SpriteBoundsFollowPivotScaleAndFlip) {
    Engine engine;
    auto tex = Texture::create("t", 32, 16);
    auto& o = engine.createObject("o");
    o.transform().position({1, 1, 0});
    o.transform().localScale({2, 1, 1});
    auto& r = o.addComponent<SpriteRenderer>(Sprite::fromTexture(tex, 16, {0.25f, 0}));
    // 32 × 16 pixels at 16 per unit make 2 × 1 units, and the scale widens that to 4 × 1. The
    // pivot lies a quarter in, 1 unit from the left edge, and sits at x = 1, so the left edge is
    // at 0. Flipped, the 3 units right of the pivot lie left of it: 1 - 3 = -2.
    EXPECT_EQ(r.bounds(), (Rect{0, 1, 4, 1}));
    r.flipX(true);  // mirrored about the pivot
    EXPECT_EQ(r.bounds(), (Rect{-2, 1, 4, 1}));
}

TEST(PresentRender, FilledImagesShowTheirFillAmount) {
    Engine engine;
    auto& image = engine.createObject("Bar").addComponent<Image>();
    image.type(Image::Type::Filled);
    image.fillAmount(0.25f);
    // The outline is in fractions of the image, 0 to 1 each way. The default fill grows from the
    // left; origin 1 starts it at the right, so its first corner is at 1 - 0.25 = 0.75.
    EXPECT_EQ(image.visibleShape(), (std::vector<Vec2>{{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}));
    image.fillOrigin(1);
    EXPECT_EQ(image.visibleShape()[0], (Vec2{0.75f, 0}));
    image.fillAmount(2);
    EXPECT_EQ(image.fillAmount(), 1);
    // A radial half turn from the top, clockwise: the right half of the square.
    image.fillMethod(Image::FillMethod::Radial360);
    image.fillOrigin(2);
    image.fillAmount(0.5f);
    auto shape = image.visibleShape();
    // Half a turn passes two corners, so the outline is the centre, the top middle, both right
    // corners and the bottom middle. The tolerance below allows for rounding in the angles.
    ASSERT_EQ(shape.size(), 5u);
    for (Vec2 p : shape) EXPECT_GE(p.x, 0.5f - 1e-5f);
    image.fillAmount(0);
    EXPECT_TRUE(image.visibleShape().empty());
}

TEST(PresentRender, ParticlesEmitForTheirDurationThenDie) {
    Engine engine;
    auto& fx = engine.createObject("Hit").addComponent<ParticleEffect>();
    fx.settings.duration = 0.5f;
    fx.settings.rate = 60;
    fx.settings.lifetime = 0.25f;
    fx.settings.burst = 5;
    fx.play();
    // The burst appears inside play(), before any frame has run.
    EXPECT_EQ(fx.particles().size(), 5u);
    engine.runFor(0.3);
    EXPECT_TRUE(fx.isEmitting());
    // The burst lived 0.25 s and is gone by 0.3 s, so these come from the rate: 60 per second ×
    // 0.25 s keeps about 15 alive.
    EXPECT_GT(fx.particles().size(), 5u);
    engine.runFor(0.3);
    EXPECT_FALSE(fx.isEmitting());
    // At 0.6 s emission is over, but particles born just before 0.5 s live until almost 0.75 s.
    // The next check, at 0.9 s, is past that.
    EXPECT_TRUE(fx.isPlaying());  // the last particles are still alive
    engine.runFor(0.3);
    EXPECT_FALSE(fx.isPlaying());
}

TEST(PresentRender, VolumesBlendByWeightAndPriority) {
    Engine engine;
    auto& main = engine.createObject("Volume").addComponent<PostProcessVolume>();
    main.profile().vignette = {true, 0.4f, Color::black()};
    auto& damage = engine.createObject("Damaged").addComponent<PostProcessVolume>();
    damage.priority(1);
    damage.profile().colorGrading = {true, -100, 0, Color::red()};
    damage.profile().vignette = {true, 1, Color::red()};
    damage.weight(0);
    EXPECT_EQ(PostProcessVolume::look(engine).vignetteIntensity, 0.4f);
    damage.weight(0.5f);
    PostProcessLook look = PostProcessVolume::look(engine);
    // The higher priority is blended over the lower by its weight: 0.4 + (1 - 0.4) × 0.5 = 0.7.
    // Main sets no grading, so saturation goes half way from 0 to -100 and the filter's green half
    // way from 1 to 0.
    EXPECT_FLOAT_EQ(look.vignetteIntensity, 0.7f);
    EXPECT_FLOAT_EQ(look.saturation, -50);
    EXPECT_FLOAT_EQ(look.colorFilter.g, 0.5f);
    damage.weight(7);
    EXPECT_EQ(damage.weight(), 1);
}

TEST(PresentRender, LightsMakeAnAmbientAndFallOff) {
    Engine engine;
    EXPECT_FALSE(Light2D::ambient(engine).lit);
    auto& global = engine.createObject("Global Light").addComponent<Light2D>();
    global.global(true);
    global.intensity(0.3f);
    auto& torch = engine.createObject("Torch").addComponent<Light2D>();
    torch.radius(2);
    auto ambient = Light2D::ambient(engine);
    EXPECT_TRUE(ambient.lit);
    // Only the global light counts towards the ambient; the torch adds nothing to the 0.3.
    EXPECT_FLOAT_EQ(ambient.color.r, 0.3f);
    // One unit out of a radius of 2 leaves half the light, and beyond the radius there is none.
    EXPECT_FLOAT_EQ(torch.lightAt({1, 0}).r, 0.5f);
    EXPECT_FLOAT_EQ(torch.lightAt({3, 0}).r, 0);
}

}  // namespace
