// minicade bullets: fires a bullet script from one weapon in an empty headless arena and shows
// what each attack creates, for the people who write the scripts. The arena runs in a data
// folder of its own, never the player's.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/ExitCode.h"
#include "app/ToolScene.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

namespace minicade::app {

namespace {

// Fires a bullet script attack by attack in a small arena and reports the bullets each attack
// made. runBullets reads the script, sets up a scratch data folder and a PreviewArena, calls
// fire() once per requested attack, and then trace() follows the bullets of all attacks together.
// The Attack records filled by these two feed the text or JSON output and the optional picture.
// fire() has to come before trace(), because it stores the references to the bullets whose
// positions trace() samples. Logged errors become part of an attack and count towards the exit
// code.
struct BulletsOptions {
    std::string script;
    std::string owner = "enemy";
    int attacks = 1;
    double seconds = 2;
    bool json = false;
    std::string png;
};

// The numbers are a snapshot taken by fire(); path stays empty until trace() adds a point for each
// frame in which the bullet is still active.
struct Projectile {
    int index;
    float rotationOffset, speedRatio, orthogonalOffset, forwardOffset;
    Vec3 start;
    Vec2 direction;
    Ref<GameObject> object;
    std::vector<Vec2> path;
};

struct Attack {
    std::string line;
    std::vector<Projectile> projectiles;
    std::vector<std::string> errors;
};

// The arena the script fires in: a player at (0, -4), the owner at the origin.
struct PreviewArena {
    Engine engine;
    RangedWeapon* weapon = nullptr;

    explicit PreviewArena(const BulletsOptions& opt, const std::string& script) {
        addToolCamera(engine);
        auto& game = engine.createObject("GameManager").addComponent<GameManager>();
        game.networkingEnabled = false;
        auto& playerObject = engine.createObject("Player");
        playerObject.transform().position({0, -4, 0});
        game.player = playerObject.addComponent<Player>();
        GameObject& owner = opt.owner == "player" ? playerObject : engine.createObject("enemy");
        auto& gun = engine.createObject("gun", &owner);
        weapon = &gun.addComponent<RangedWeapon>();
        weapon->name = "previewGun";
        weapon->owner = owner;
        weapon->autoAttack = false;
        weapon->fullModeText = script;
        // fire() reads the flight values from a FlamingSword, so the template has to add this
        // component; an object without it is left out of the report.
        weapon->bullet = Template{"bullet", [](GameObject& o) { o.addComponent<FlamingSword>(); }};
        engine.step();
    }

    Attack fire() {
        Attack attack;
        // Must exist before the routine starts, or errors logged at the very beginning of the shot
        // would be missed.
        LogCapture log;
        // Taken before the shot, since firing may move the index on to another line.
        size_t lineIndex = static_cast<size_t>(weapon->currentModeIndex);
        std::vector<Ref<GameObject>> made;
        weapon->startRoutine(weapon->CreateBullet([&](const std::vector<Ref<GameObject>>& shot) { made = shot; }));
        // Waits for bullets or a logged error. An attack that yields neither ends after 600
        // frames, with no projectiles and no errors.
        for (int i = 0; i < 600 && made.empty() && log.errors() == 0; ++i) engine.step();
        if (lineIndex < weapon->modes.size()) attack.line = weapon->modes[lineIndex];
        for (size_t i = 0; i < made.size(); ++i) {
            // Skipped entries leave gaps in the numbering: if the second of three has no bullet,
            // the indexes reported are 0 and 2.
            auto* fs = made[i] ? made[i]->component<FlamingSword>() : nullptr;
            if (!fs) continue;
            attack.projectiles.push_back({static_cast<int>(i), fs->rotationOffset, fs->speedRatio(), fs->orthogonalOffset,
                                          fs->forwardOffset, made[i]->transform().position(),
                                          {fs->_x_speed(), fs->_y_speed()}, made[i], {}});
        }
        for (auto& l : log.lines())
            if (l.level == LogLevel::Error) attack.errors.push_back(l.text);
        return attack;
    }

    // Frames that passed while later attacks were being fired are not in the earlier bullets'
    // paths, and neither is the start position, as each pass steps before it samples. With a frame
    // time of 0.25, one second gives four passes; zero seconds give none.
    void trace(std::vector<Attack>& attacks, double seconds) {
        for (double t = 0; t < seconds; t += engine.options().frameTime) {
            engine.step();
            for (auto& a : attacks)
                for (auto& p : a.projectiles)
                    if (p.object && p.object->activeInHierarchy()) p.path.push_back(p.object->transform().position().xy());
        }
    }
};

nlohmann::ordered_json toJson(const Attack& a, int n) {
    nlohmann::ordered_json j;
    j["attack"] = n;
    j["line"] = a.line;
    j["projectiles"] = nlohmann::ordered_json::array();
    for (auto& p : a.projectiles)
        j["projectiles"].push_back({{"index", p.index}, {"rotationOffset", p.rotationOffset},
                                    {"speedRatio", p.speedRatio}, {"orthogonalOffset", p.orthogonalOffset},
                                    {"forwardOffset", p.forwardOffset}, {"start", {p.start.x, p.start.y}},
                                    {"direction", {p.direction.x, p.direction.y}}});
    j["errors"] = a.errors;
    return j;
}

void printText(const Attack& a, int n) {
    std::printf("attack %d: %s\n", n, a.line.empty() ? "(no line)" : a.line.c_str());
    for (auto& p : a.projectiles)
        std::printf("  #%d rot %+.2f speed x%.2f ortho %+.2f fwd %+.2f start (%.2f, %.2f) dir (%.3f, %.3f)\n", p.index,
                    p.rotationOffset, p.speedRatio, p.orthogonalOffset, p.forwardOffset, p.start.x, p.start.y,
                    p.direction.x, p.direction.y);
    for (auto& e : a.errors) std::printf("  error: %s\n", e.c_str());
}

// Trajectories on a 512 x 512 picture of the square from (-10, -10) to (10, 10).
bool drawPaths(const std::vector<Attack>& attacks, const std::string& file) {
    constexpr int size = 512;
    auto picture = Texture::create("bullets", size, size, Color::rgba8(16, 18, 24));
    // Points off the picture (or not finite) are left out before any cast to int.
    auto plot = [&](Vec2 p, Color c) {
        // One world unit is 25.6 pixels: (0, -4) becomes x 256 and y 153.6, cut to 153. The upper
        // bounds are exclusive, so a point at x = 10 maps to 512 and is dropped.
        double x = (p.x + 10.0) / 20 * size, y = (p.y + 10.0) / 20 * size;
        if (x >= 0 && x < size && y >= 0 && y < size) picture->setPixel(static_cast<int>(x), static_cast<int>(y), c);
    };
    // Steps of 0.02 units are about half a pixel, so the marks have no gaps; along x they cover
    // pixels 254 to 257. They are drawn before the paths, which may paint over them.
    for (int d = -3; d <= 3; ++d) {
        plot({d * 0.02f, 0}, Color::white());
        plot({0, d * 0.02f}, Color::white());
        plot({d * 0.02f, -4}, Color::green());
    }
    const Color palette[] = {Color::rgba8(255, 200, 60), Color::rgba8(90, 200, 255), Color::rgba8(255, 90, 120),
                             Color::rgba8(150, 255, 120)};
    for (size_t a = 0; a < attacks.size(); ++a)
        for (auto& p : attacks[a].projectiles)
            for (Vec2 point : p.path) plot(point, palette[a % std::size(palette)]);
    picture->apply();
    return window::savePng(*picture, file);
}

int runBullets(const BulletsOptions& opt) {
    auto text = readFile(opt.script, fileKinds::script);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", opt.script.c_str());
        return exitBadInput;
    }
    // Declared before the arena, so it is destroyed after it and the folder object outlives the
    // engine.
    ToolDataFolder scratch;
    if (scratch.path().empty()) return exitFailed;
    PreviewArena arena(opt, *text);
    std::vector<Attack> attacks;
    for (int n = 0; n < opt.attacks; ++n) attacks.push_back(arena.fire());
    arena.trace(attacks, opt.seconds);
    // An error in one attack does not stop the output of the others; it makes the exit code 2 at
    // the end.
    bool failed = false;
    for (size_t n = 0; n < attacks.size(); ++n) {
        failed |= !attacks[n].errors.empty();
        if (opt.json) std::printf("%s\n", dumpCompact(toJson(attacks[n], static_cast<int>(n))).c_str());
        else printText(attacks[n], static_cast<int>(n));
    }
    // An unwritten picture takes precedence: the code is then 1 even if the script also had
    // errors.
    if (!opt.png.empty() && !drawPaths(attacks, opt.png)) return exitFailed;
    return failed ? exitBadInput : exitSuccess;
}

}  // namespace

void addBulletsCommand(CLI::App& root, Action& action) {
    auto opt = std::make_shared<BulletsOptions>();
    auto* cmd = root.add_subcommand("bullets", "Preview a bullet script: what each attack fires");
    cmd->add_option("SCRIPT", opt->script, "bullet script file (one line per attack)")->required();
    cmd->add_option("--owner", opt->owner, "who fires: enemy (aims at the player) or player")
        ->check(CLI::IsMember({"enemy", "player"}));
    cmd->add_option("--attacks", opt->attacks, "attacks to fire")->check(CLI::PositiveNumber);
    cmd->add_option("--seconds", opt->seconds, "seconds of flight to trace after the attacks");
    cmd->add_flag("--json", opt->json,
                  "one JSON object per attack: {attack, line, projectiles: [{index, rotationOffset, speedRatio, "
                  "orthogonalOffset, forwardOffset, start: [x, y], direction: [x, y]}], errors: [text]}");
    cmd->add_option("--png", opt->png, "draw the trajectories (20 x 20 world units around the owner) to this PNG");
    cmd->footer(std::string("The owner stands at (0, 0), the player at (0, -4).\n") + exitCodeHelp);
    // Both lambdas hold opt by value, which keeps the parsed options alive until the stored action
    // runs.
    cmd->callback([&action, opt] { action = [opt] { return runBullets(*opt); }; });
}

}  // namespace minicade::app
