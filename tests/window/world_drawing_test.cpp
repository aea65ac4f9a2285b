// The world part of a frame as each drawing path draws it: by hand into the software surface, one
// renderer copy a picture, one geometry call a texture run. Small scenes of plain coloured
// sprites, so that every expected pixel can be named.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PictureChecks.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"

using namespace minicade;
using namespace minicade::testsupport;
using World = window::OffscreenDrawing::World;

namespace {

constexpr World kPaths[] = {World::IntoSurface, World::Copies, World::Geometry};

const char* nameOf(World world) {
    return world == World::IntoSurface ? "into the surface" : world == World::Copies ? "copies" : "geometry";
}

// The software renderer takes an upright geometry quad for a plain rectangle and loses its
// mirroring; half a degree more makes it draw the triangles, as an accelerated renderer does.
float turnFor(World world, float degrees) { return world == World::Geometry ? degrees + 0.5f : degrees; }

// 640 x 360 through an orthographic size of 5: 36 pixels per unit, the origin at the centre.
constexpr Vec2i kSize{640, 360};
constexpr float kPixelsPerUnit = 36;
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

struct WorldScene {
    Engine engine;

    WorldScene() {
        auto& cam = engine.createObject("Main Camera").addComponent<Camera>();
        cam.transform().position({0, 0, -10});
        cam.orthographicSize(5);
        cam.backgroundColor(Color::black());
    }

    // A picture of four coloured quarters, one unit each; or a plain white one of one texel.
    static SpritePtr quarters() {
        auto tex = Texture::create("quarters", 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) tex->setPixel(x, y, y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow));
        return Sprite::create("quarters", tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 8);
    }
    static SpritePtr plain(const std::string& name) {
        return Sprite::create(name, Texture::create(name, 1, 1, Color::white()), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    }

    SpriteRenderer& add(SpritePtr sprite, Vec2 at, Vec2 size = {1, 1}, int order = 0, Color color = Color::white()) {
        auto& o = engine.createObject("sprite");
        o.transform().position({at.x, at.y, 0});
        o.transform().localScale({size.x, size.y, 1});
        auto& r = o.addComponent<SpriteRenderer>(std::move(sprite));
        r.sortingOrder(order);
        r.color(color);
        return r;
    }

    struct Drawn {
        std::shared_ptr<Texture> picture;
        window::OffscreenDrawing::Counts counts;
    };
    Drawn draw(World world) {
        window::OffscreenDrawing drawing(kSize, world);
        EXPECT_TRUE(drawing.ok());
        auto counts = drawing.draw(engine);
        return {drawing.picture(), counts};
    }
};

// The picture's pixel at a world point (picture rows bottom-up, as the world's y).
Color at(const Texture& picture, Vec2 world) {
    return picture.getPixel(static_cast<int>(kSize.x / 2 + world.x * kPixelsPerUnit),
                            static_cast<int>(kSize.y / 2 + world.y * kPixelsPerUnit));
}

bool near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Mirroring and turning land each texel where the pose puts it, on every path.
TEST(WorldDrawing, MirroredAndTurnedPicturesLandTheirQuartersWhereThePosePutsThem) {
    struct Case {
        const char* pose;
        bool flipX, flipY;
        float rotation;
        Vec2 scale;
        Color topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"as drawn", false, false, 0, {2, 2}, kBlue, kYellow, kRed, kGreen},
        {"mirrored across", true, false, 0, {2, 2}, kYellow, kBlue, kGreen, kRed},
        {"mirrored upside down", false, true, 0, {2, 2}, kRed, kGreen, kBlue, kYellow},
        {"negative scale mirrors", false, false, 0, {-2, 2}, kYellow, kBlue, kGreen, kRed},
        {"a quarter turn to the left", false, false, 90, {2, 2}, kYellow, kGreen, kBlue, kRed},
        {"half a turn", false, false, 180, {2, 2}, kGreen, kRed, kYellow, kBlue},
        {"mirrored and turned", true, false, 90, {2, 2}, kBlue, kRed, kYellow, kGreen},
    };
    for (World world : kPaths)
        for (const Case& c : cases) {
            WorldScene scene;
            SpriteRenderer& r = scene.add(WorldScene::quarters(), {0, 0}, c.scale);
            r.flipX(c.flipX);
            r.flipY(c.flipY);
            r.transform().rotation(turnFor(world, c.rotation));
            auto drawn = scene.draw(world);
            ASSERT_TRUE(drawn.picture);
            const char* path = nameOf(world);
            const float q = 1;  // the middle of each quarter of a 4-unit picture
            EXPECT_EQ(at(*drawn.picture, {-q, q}), c.topLeft) << c.pose << ", " << path;
            EXPECT_EQ(at(*drawn.picture, {q, q}), c.topRight) << c.pose << ", " << path;
            EXPECT_EQ(at(*drawn.picture, {-q, -q}), c.bottomLeft) << c.pose << ", " << path;
            EXPECT_EQ(at(*drawn.picture, {q, -q}), c.bottomRight) << c.pose << ", " << path;
        }
}

// Only sprites the camera sees are submitted; the view is 17.8 x 10 units around the origin.
TEST(WorldDrawing, OnlyWhatTheCameraSeesIsSubmitted) {
    struct Case {
        const char* where;
        Vec2 at, size;
        float rotation;
        bool seen;
    };
    const Case cases[] = {
        {"in the middle", {0, 0}, {1, 1}, 0, true},
        {"across the left edge", {-8.9f, 0}, {1, 1}, 0, true},
        {"just beyond the right edge", {9.5f, 0}, {1, 1}, 0, false},
        {"just beyond the top", {0, 5.6f}, {1, 1}, 0, false},
        {"far away", {100, 100}, {1, 1}, 0, false},
        {"lying beyond the top, upright", {0, 6.2f}, {4, 0.2f}, 0, false},
        {"turned to reach in", {0, 6.2f}, {4, 0.2f}, 80, true},
    };
    WorldScene scene;
    SpritePtr sprite = WorldScene::plain("white");
    int seen = 0;
    for (const Case& c : cases) {
        scene.add(sprite, c.at, c.size).transform().rotation(c.rotation);
        seen += c.seen ? 1 : 0;
    }
    scene.add(sprite, {1, 1}, {1, 1}, 0, Color{1, 1, 1, 0});  // clear: never drawn
    for (World world : kPaths) EXPECT_EQ(scene.draw(world).counts.sprites, seen) << nameOf(world);
}

// Front to back drawing skips what opaque pictures hide and blends what lies above them, as
// painting every picture in order would: a hidden picture leaves no trace, a translucent one
// blends with the topmost opaque one beneath it only.
TEST(WorldDrawing, HiddenPicturesLeaveNoTraceAndTranslucentOnesBlendWithWhatIsBeneath) {
    WorldScene scene;
    SpritePtr sprite = WorldScene::plain("white");
    scene.add(sprite, {-4, 0}, {1, 1}, 0, kRed);            // wholly under the green one
    scene.add(sprite, {-4, 0}, {3, 3}, 1, kGreen);
    scene.add(sprite, {2, 0}, {4, 4}, 0, kBlue);              // under a translucent one, partly under green
    scene.add(sprite, {3, 0}, {2, 2}, 1, kGreen);
    scene.add(sprite, {2.5f, 0}, {5, 1}, 2, Color{1, 1, 1, 0.5f});
    const Color whiteOverBlue{0.5f, 0.5f, 1, 1}, whiteOverGreen{0.5f, 1, 0.5f, 1};
    for (World world : {World::IntoSurface, World::Copies}) {
        auto drawn = scene.draw(world);
        ASSERT_TRUE(drawn.picture);
        const Texture& p = *drawn.picture;
        const char* path = nameOf(world);
        EXPECT_EQ(at(p, {-4, 0}), kGreen) << path;
        EXPECT_EQ(matchingPixels(p, {0, 0, static_cast<float>(kSize.x), static_cast<float>(kSize.y)},
                                 [](Color c) { return c.r > 0.9f && c.g < 0.1f; }), 0)
            << "no red pixel: " << path;
        EXPECT_TRUE(near(at(p, {1, 0}), whiteOverBlue)) << describe(at(p, {1, 0})) << " " << path;
        EXPECT_TRUE(near(at(p, {3, 0}), whiteOverGreen)) << describe(at(p, {3, 0})) << " " << path;
        EXPECT_EQ(at(p, {1, 1.5f}), kBlue) << path;
        EXPECT_EQ(at(p, {3.5f, 0.8f}), kGreen) << path;
    }
    EXPECT_EQ(scene.draw(World::IntoSurface).counts.hidden, 1) << "the red picture was never painted";
}

// The same scene of many overlapping, turned, tinted and translucent sprites gives the same picture
// on every path, but for pixels on edges: the renderer's rules for which pixel a picture's edge
// covers, and which texel a pixel next to a texel edge shows, differ from the pixel-centre rule
// by a pixel (its triangles also leave a seam on their shared diagonal). A picture drawn in the
// wrong place, order or orientation differs by its whole area.
TEST(WorldDrawing, EveryPathDrawsTheSamePictureButForEdgePixels) {
    auto scene = [](World world) {
        auto s = std::make_unique<WorldScene>();
        SpritePtr quarters = WorldScene::quarters(), white = WorldScene::plain("white");
        for (int i = 0; i < 60; ++i) {
            float x = static_cast<float>(i % 10) * 1.6f - 7.5f, y = static_cast<float>(i / 10) * 1.5f - 4;
            Color tint = i % 3 == 0 ? Color{1, 0.5f, 0.25f, 1} : i % 7 == 0 ? Color{1, 1, 1, 0.6f} : Color::white();
            Vec2 size{1.2f + static_cast<float>(i % 4) * 0.4f, 1.5f};
            auto& r = s->add(i % 2 ? quarters : white, {x, y}, size, i % 5, tint);
            r.transform().rotation(turnFor(world, static_cast<float>(i * 37 % 360)));
            r.flipX(i % 4 == 1);
        }
        return s;
    };
    auto surface = scene(World::IntoSurface)->draw(World::IntoSurface);
    ASSERT_TRUE(surface.picture);
    window::savePng(*surface.picture, pictureFolder() / "world-into-surface.png");
    const Rect all{0, 0, static_cast<float>(kSize.x), static_cast<float>(kSize.y)};
    const int lit = matchingPixels(*surface.picture, all, [](Color c) { return c.r + c.g + c.b > 0.1f; });
    EXPECT_GT(lit, 40'000);
    EXPECT_EQ(surface.counts.sprites, 60);
    for (World world : {World::Copies, World::Geometry}) {
        auto other = scene(world)->draw(world);
        ASSERT_TRUE(other.picture);
        window::savePng(*other.picture, pictureFolder() / (std::string("world-") + nameOf(world) + ".png"));
        EXPECT_LT(differingPixels(*surface.picture, *other.picture, all), lit / 10) << nameOf(world);
        EXPECT_EQ(other.counts.stateChanges, surface.counts.stateChanges) << nameOf(world);
    }
}

// Where pictures overlap, the one on top is the one of the highest sorting layer, then order,
// then the last created, however their creation interleaves them; with more (layer, order) groups
// than the sort keeps apart, too.
TEST(WorldDrawing, TheTopmostPictureIsTheLastByLayerOrderAndCreation) {
    struct Pose {
        const char* layer;
        int order;
    };
    struct Case {
        const char* what;
        std::vector<Pose> poses;  // in creation order; each is drawn in a colour of its own
        size_t topmost;
    };
    std::vector<Pose> many;
    for (int i = 0; i < 40; ++i) many.push_back({"Default", (i * 17) % 40});
    const Case cases[] = {
        {"one group: the last created", {{"Default", 0}, {"Default", 0}, {"Default", 0}}, 2},
        {"a higher order created first", {{"Default", 3}, {"Default", 1}, {"Default", 2}}, 0},
        {"a higher layer under a higher order", {{"Effects", -5}, {"Default", 9}, {"Effects", -5}, {"Floor", 20}}, 2},
        {"forty orders", many, 7},  // (7 * 17) % 40 == 39, the highest
    };
    for (const Case& c : cases) {
        WorldScene scene;
        SpritePtr white = WorldScene::plain("white");
        for (size_t i = 0; i < c.poses.size(); ++i) {
            const float shade = static_cast<float>(i + 1) / static_cast<float>(c.poses.size() + 1);
            auto& r = scene.add(white, {0, 0}, {2, 2}, c.poses[i].order, Color{shade, 1 - shade, 0.5f, 1});
            r.sortingLayer(c.poses[i].layer);
        }
        const float shade = static_cast<float>(c.topmost + 1) / static_cast<float>(c.poses.size() + 1);
        for (World world : {World::IntoSurface, World::Copies}) {
            auto drawn = scene.draw(world);
            ASSERT_TRUE(drawn.picture);
            EXPECT_TRUE(near(at(*drawn.picture, {0, 0}), Color{shade, 1 - shade, 0.5f, 1}, 0.01f))
                << c.what << ", " << nameOf(world) << ": " << describe(at(*drawn.picture, {0, 0}));
        }
    }
}

// The light map and the post-processing look drawn by hand match the renderer's own: a dim
// ambient light with two coloured point lights, a colour filter and a vignette over a grey floor.
TEST(WorldDrawing, LightsAndPostProcessingDrawnByHandMatchTheRenderersOwn) {
    WorldScene scene;
    scene.add(WorldScene::plain("white"), {0, 0}, {20, 12}, 0, Color{0.6f, 0.6f, 0.6f, 1});
    auto light = [&](Vec2 at, Color color, float intensity, float radius, bool global) {
        auto& l = scene.engine.createObject("light").addComponent<Light2D>();
        l.transform().position({at.x, at.y, 0});
        l.color(color);
        l.intensity(intensity);
        l.radius(radius);
        l.global(global);
    };
    light({0, 0}, Color::white(), 0.25f, 1, true);
    light({-4, 0}, Color{1, 0.8f, 0.4f, 1}, 1.5f, 3, false);
    light({5.5f, 3}, Color{0.3f, 0.5f, 1, 1}, 1, 4, false);  // its disc runs off the picture
    auto& volume = scene.engine.createObject("look").addComponent<PostProcessVolume>();
    volume.profile().colorGrading = {true, 0, 0, Color{1, 0.9f, 0.8f, 1}};
    volume.profile().vignette = {true, 0.6f, Color{0.1f, 0, 0.2f, 1}};
    auto byHand = scene.draw(World::IntoSurface), renderer = scene.draw(World::Copies);
    ASSERT_TRUE(byHand.picture && renderer.picture);
    window::savePng(*byHand.picture, pictureFolder() / "lights-by-hand.png");
    const Texture& p = *byHand.picture;
    const Color lit = at(p, {-4, 0}), dim = at(p, {0, -3});
    EXPECT_GT(lit.r, dim.r + 0.3f) << "the warm light: " << describe(lit) << " against " << describe(dim);
    EXPECT_GT(lit.r, lit.b + 0.15f) << "the warm light is warm";
    EXPECT_GT(at(p, {5.5f, 3}).b, at(p, {5.5f, -3}).b + 0.1f) << "the blue light reaches past the edge";
    EXPECT_LT(p.getPixel(2, 2).r + p.getPixel(2, 2).g, dim.r + dim.g) << "the vignette darkens the corners";
    const Rect all{0, 0, static_cast<float>(kSize.x), static_cast<float>(kSize.y)};
    // Rounding differs by a step or two; the disc running off the picture is sampled differently
    // by the renderer (smoothly), which moves its rings by a step.
    EXPECT_LT(differingPixels(p, *renderer.picture, all), kSize.x * kSize.y / 100);
}

// Runs of one texture in drawing order are drawn together: one texture setting each.
TEST(WorldDrawing, RunsOfOneTextureAreDrawnTogether) {
    WorldScene scene;
    SpritePtr a = WorldScene::plain("a"), b = WorldScene::plain("b");
    scene.add(a, {-3, 0}, {1, 1}, 0);
    scene.add(a, {-2, 0}, {1, 1}, 0);
    scene.add(b, {-1, 0}, {1, 1}, 1);
    scene.add(a, {0, 0}, {1, 1}, 2);
    scene.add(a, {1, 0}, {1, 1}, 2);
    for (World world : kPaths) EXPECT_EQ(scene.draw(world).counts.stateChanges, 3) << nameOf(world);
}

}  // namespace
