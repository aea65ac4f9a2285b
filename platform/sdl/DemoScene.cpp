// The stand-in start scene: a field of floor tiles, the hero walking a loop (or steered with the
// arrow keys), a few enemies and items, a torch and particles, the title "小游戏合集", a button
// that plays a click, a volume slider and Space for a sound.
#include <cmath>

#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Window.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tilemap/TileLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::window {

namespace {

// Walks a loop on its own; the arrow keys (or WASD) take over while held.
class DemoHero : public Component {
protected:
    // Moves the hero by keys or along the loop, then faces it the way it went. The object must
    // also carry a SpriteRenderer, which is used without a null check.
    void onFrame() override {
        Input& input = engine().system<Input>();
        Vec2 steer{input.axisRaw("Horizontal"), input.axisRaw("Vertical")};
        Vec3 p = transform().position();
        if (steer != Vec2{}) {
            // Normalising keeps a diagonal as fast as a straight walk: 4 units a second, or 0.08
            // in a frame of 0.02 seconds.
            p += Vec3(steer.normalized() * (4 * time().deltaTime()));
        } else {
            // The loop is an ellipse around (0, -0.5), 7 units wide and 3.6 high, taking 2 * pi /
            // 0.8, about 7.9 seconds. The angle stands still while keys are held, so on release
            // the hero is put back on the loop where it left off.
            angle_ += time().deltaTime() * 0.8f;
            Vec2 target{std::cos(angle_) * 3.5f, std::sin(angle_) * 1.8f - 0.5f};
            // Taken before p is overwritten, so steer holds this frame's movement for the facing
            // test below.
            steer = target - p.xy();
            p = {target.x, target.y, 0};
        }
        // Purely vertical movement leaves the facing as it was.
        if (steer.x != 0) gameObject().component<SpriteRenderer>()->flipX(steer.x < 0);
        transform().position(p);
        if (input.keyDown(Key::Space)) engine().system<AudioSystem>().playClipAtPoint("pickup", p);
    }

private:
    float angle_ = 0;
};

// Bobs up and down.
class Bob : public Component {
public:
    // Offset in radians, so neighbours with different phases do not bob in step.
    float phase = 0;

protected:
    // The resting position is read once at start, so the object must be placed before then;
    // sprite() does so as it creates it.
    void onStart() override { base_ = transform().position(); }
    void onFrame() override {
        float t = static_cast<float>(time().time()) * 3 + phase;
        // Offsets from base_ rather than from the current position, so the motion cannot drift. It
        // swings 0.12 units either way, about every 2.1 seconds, and overrides any other move of
        // the object.
        transform().position(base_ + Vec3{0, std::sin(t) * 0.12f, 0});
    }

private:
    Vec3 base_;
};

GameObject& sprite(Engine& engine, const char* name, const char* spriteName, Vec3 at, const char* layer, float scale = 1) {
    GameObject& o = engine.createObject(name);
    o.transform().position(at);
    o.transform().localScale({scale, scale, 1});
    auto& r = o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get(spriteName));
    r.sortingLayer(layer);
    return o;
}

void buildWorld(Engine& engine) {
    auto& cam = engine.createObject("Main Camera").addComponent<Camera>();
    cam.gameObject().tag("MainCamera");
    cam.transform().position({0, 0, -10});
    cam.orthographicSize(5);
    cam.backgroundColor(Color::rgba8(24, 28, 40));

    auto& map = engine.createObject("Floor").addComponent<Tilemap>();
    TileRef floor = TileLibrary::add("Demo", {"floor", "floor"});
    TileRef wall = TileLibrary::add("Demo", {"wall", "wall"});
    // Fills 18 by 10 cells, x from -9 to 8 and y from -5 to 4. The outermost ring is wall, which
    // leaves 16 by 8 cells of floor.
    for (int y = -5; y < 5; ++y)
        for (int x = -9; x < 9; ++x) map.setTile({x, y}, (y == 4 || y == -5 || x == -9 || x == 8) ? wall : floor);

    GameObject& hero = sprite(engine, "Hero", "hero", {0, 0, 0}, "Player");
    hero.addComponent<DemoHero>();
    auto& dust = engine.createObject("Dust", &hero).addComponent<ParticleEffect>();
    dust.settings.looping = true;
    dust.settings.rate = 12;
    dust.settings.speed = 0.6f;
    dust.settings.startColor = Color{1, 0.9f, 0.6f, 0.7f};
    // The same colour as the start with alpha 0, so particles fade out without changing hue.
    dust.settings.endColor = Color{1, 0.9f, 0.6f, 0};
    dust.play();

    const char* enemies[] = {"enemy_slime", "enemy_bat", "enemy_skeleton"};
    for (int i = 0; i < 3; ++i) {
        // The three stand at x = -5, 0 and 5.
        GameObject& e = sprite(engine, enemies[i], enemies[i], {-5.f + 5.f * static_cast<float>(i), 1.7f, 0}, "Enemy");
        e.addComponent<Bob>().phase = static_cast<float>(i);
    }
    sprite(engine, "Boss", "enemy_boss", {6.5f, -2.2f, 0}, "Enemy");
    const char* items[] = {"coin", "gem", "heart", "coin", "gem"};
    for (int i = 0; i < 5; ++i) {
        // Items run from x = -7 to -2.2 in steps of 1.2. The list repeats "coin" and "gem", so
        // object names are not unique here.
        GameObject& item =
            sprite(engine, items[i], items[i], {-7.f + 1.2f * static_cast<float>(i), -1.8f, 0}, "Item", 1.5f);
        item.addComponent<Bob>().phase = static_cast<float>(i) * 0.7f;
    }

    // A global light below full strength darkens the scene, which leaves room for the torch to
    // brighten the area around the hero.
    auto& global = engine.createObject("Global Light").addComponent<Light2D>();
    global.global(true);
    global.intensity(0.55f);
    auto& torch = engine.createObject("Torch", &hero).addComponent<Light2D>();
    torch.color(Color::rgba8(255, 214, 150));
    torch.radius(4);
    torch.intensity(0.9f);

    auto& look = engine.createObject("Volume").addComponent<PostProcessVolume>();
    look.profile().vignette = {true, 0.45f, Color::black()};

    auto& music = engine.createObject("Music").addComponent<AudioSource>(engine.system<AudioLibrary>().get("music"));
    music.loop(true);
    music.volume(0.35f);
    music.playOnActivate(true);
}

// Needs buildWorld() to have run: it looks up the "Music" object by name and uses the result
// unchecked.
void buildInterface(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "Canvas");
    auto& title = createText(canvas, "Title", "小游戏合集", 72, {0, 250}, {900, 110}, Color::rgba8(255, 236, 170));
    (void)title;
    createText(canvas, "Hint", "方向键移动 · 空格键播放声音", 28, {0, 180}, {900, 40}, Color{1, 1, 1, 0.8f});
    AudioSource& music = *engine.find("Music")->component<AudioSource>();
    auto& label = createText(canvas, "Clicks", "", 26, {0, -300}, {600, 40});
    Button& start = createButton(canvas, "StartButton", "开始", {0, -230}, {260, 80});
    // The counter n lives inside the listener, and mutable lets it grow from click to click: the
    // first shows 1, the next 2. The engine and label are held by reference, so they must outlive
    // the button.
    start.onClick.addListener([&engine, &label, n = 0]() mutable {
        engine.system<AudioSystem>().playClipAtPoint("click", {});
        label.text("点击了 " + std::to_string(++n) + " 次");
    });
    createText(canvas, "VolumeLabel", "音量", 26, {-520, -300}, {120, 40});
    // Starts at the music's current volume, 0.35 from buildWorld(), so the slider agrees with what
    // is heard before it is touched.
    Slider& volume = createSlider(canvas, "Volume", {-360, -300}, {200, 16}, 0, 1, music.volume());
    // Holds the audio source by reference, so the "Music" object must stay alive as long as the
    // slider can change.
    volume.onValueChanged.addListener([&music](float v) { music.volume(v); });
}

}  // namespace

// The order matters: the interface binds its slider to the music source that the world creates.
void buildDemoScene(Engine& engine) {
    buildWorld(engine);
    buildInterface(engine);
}

}  // namespace minicade::window
