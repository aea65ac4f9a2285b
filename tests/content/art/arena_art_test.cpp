/*
 * Measures the arena's default pictures and sounds instead of comparing them with stored copies.
 * The name lists and the skill catalogue say which assets must exist, and `count` reduces a
 * texture to the opacity, darkness, outline and mean-colour figures that the tests hold against
 * thresholds. The fixture registers the art in a new engine before each of its tests. The override
 * test makes its own engine, because it has to load a picture before that registration happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArenaArt.h"
#include "platform/Engine.h"
#include "platform/art/PixelArt.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "skills/SkillCatalogue.h"

using namespace minicade;

namespace {

const std::vector<std::string> kEnemies = {"enemy_chaser", "enemy_striker", "enemy_shooter", "enemy_supporter",
                                           "enemy_boss0", "enemy_boss0_rage", "enemy_boss0_final", "enemy_mimic",
                                           "trap_spikes"};
// Names listed here must be one world unit square and fully opaque, and are excused from the
// outline check.
const std::vector<std::string> kTiles = {"floor_grass", "floor_stone", "floor_dirt", "wall_stone", "wall_top"};
const std::vector<std::string> kOthers = {
    "weapon_amulet", "weapon_throwing_gossip", "weapon_rotating_gossip", "weapon_sword", "weapon_icepick_gun",
    "bullet_icepick", "bullet_gossip", "bullet_rune", "sword_wave", "bullet_boss", "coin", "gem", "gem_big",
    "blood_bag", "item_chest", "chest_open", "crate", "crate_broken", "fountain", "door", "portal", "stone_pad",
    "tree", "rock", "bush", "torch", "cloud", "road"};
const std::vector<std::string> kSounds = {"hit", "shoot", "pickup", "levelup", "death", "click", "music",
                                          "enemy_die", "boss_roar", "coin", "sword", "heal", "dodge"};

// Taken from the catalogue, so a skill that gains an icon is checked without touching this test.
// Entries with no icon name are skipped, since there is no picture to look up for them.
std::vector<std::string> iconNames() {
    std::vector<std::string> out;
    for (const auto& entry : skillCatalogue())
        if (!entry.iconName.empty()) out.emplace_back(entry.iconName);
    return out;
}

// Built anew on each call but in a fixed order, which ASecondCallChangesNothing needs: it pairs
// the pictures of two calls by index. An icon shared by two skills simply appears twice.
std::vector<std::string> allSpriteNames() {
    std::vector<std::string> out = kEnemies;
    for (const auto* group : {&kTiles, &kOthers}) out.insert(out.end(), group->begin(), group->end());
    auto icons = iconNames();
    out.insert(out.end(), icons.begin(), icons.end());
    return out;
}

// The road is laid like the floor tiles, so it is held to their rules.
bool laidAsTile(const std::string& name) {
    return name == "road" || std::find(kTiles.begin(), kTiles.end(), name) != kTiles.end();
}

// `dark` and `edge` count opaque pixels only, so both stay at or below `opaque`; `total` counts
// the whole texture.
struct PixelCounts {
    int opaque = 0, dark = 0, total = 0;
    int edge = 0, darkEdge = 0;  // opaque pixels beside a clear one or the border: where an outline goes
    float meanR = 0, meanG = 0, meanB = 0;  // over the opaque pixels
};

PixelCounts count(const Texture& t) {
    PixelCounts c;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            ++c.total;
            Color p = t.getPixel(x, y);
            // Between the two alpha limits lies a neutral band: a pixel of alpha 0.7 is not opaque
            // here, yet does not count as clear beside a neighbour either.
            if (p.a < 0.9f) continue;
            ++c.opaque;
            c.meanR += p.r;
            c.meanG += p.g;
            c.meanB += p.b;
            // Perceived brightness: pure red weighs 0.3 and is dark, pure green weighs 0.59 and is
            // not.
            const bool dark = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b < 0.4f;
            c.dark += dark;
            bool besideClear = false;
            // At the border this reads one pixel outside the texture, so border pixels count as
            // edge only because getPixel gives a clear colour there. The flag makes a corner with
            // two clear sides count once.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                besideClear |= t.getPixel(x + dx, y + dy).a < 0.5f;
            c.edge += besideClear;
            c.darkEdge += besideClear && dark;
        }
    // Until here the means hold sums. A picture without opaque pixels keeps 0 instead of dividing
    // by zero.
    if (c.opaque) {
        const float n = static_cast<float>(c.opaque);
        c.meanR /= n;
        c.meanG /= n;
        c.meanB /= n;
    }
    return c;
}

// gtest builds a new fixture for each test, so no test sees art changed by another.
class ArenaArt : public ::testing::Test {
protected:
    void SetUp() override { content::registerArenaArt(engine); }
    SpriteLibrary& sprites() { return engine.system<SpriteLibrary>(); }
    AudioLibrary& sounds() { return engine.system<AudioLibrary>(); }
    Engine engine;
};

TEST_F(ArenaArt, EveryNameIsAPictureWithADarkOutline) {
    for (const auto& name : allSpriteNames()) {
        SCOPED_TRACE(name);
        SpritePtr s = sprites().find(name);
        // Ends the whole test at the first missing picture, because the lines below dereference
        // it.
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->texture, nullptr);
        PixelCounts c = count(*s->texture);
        // Whole-number division: a 16 by 16 picture has 256 pixels, so at least 33 must be opaque.
        EXPECT_GT(c.opaque, c.total / 8) << "too few opaque pixels to read";
        EXPECT_GT(c.dark, 0) << "no dark pixels";
        // Tiles have no edge of their own; every other picture is rimmed with dark pixels.
        if (!laidAsTile(name)) {
            // At least 70 % without fractions: of 50 edge pixels, 35 must be dark (350 against
            // 350). Four clear sides are looked at, not diagonals.
            EXPECT_GE(c.darkEdge * 10, c.edge * 7) << c.darkEdge << " of " << c.edge << " edge pixels are dark";
        }
    }
}

TEST_F(ArenaArt, SizesFitTheWorldScale) {
    for (const auto& name : allSpriteNames()) {
        if (!laidAsTile(name)) continue;
        SCOPED_TRACE(name);
        SpritePtr s = sprites().find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->size().x, 1);
        EXPECT_FLOAT_EQ(s->size().y, 1);
        // A clear pixel would show a hole in every tile of a floor.
        EXPECT_EQ(count(*s->texture).opaque, 16 * 16);
    }
    // Every stage of the boss spans two tiles each way, so changing stage does not change its
    // size.
    for (const char* name : {"enemy_boss0", "enemy_boss0_rage", "enemy_boss0_final"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(sprites().find(name)->size().x, 2);
        EXPECT_FLOAT_EQ(sprites().find(name)->size().y, 2);
    }
    for (const auto& name : iconNames()) {
        SCOPED_TRACE(name);
        // Icons are held to a pixel size, not a world size.
        EXPECT_EQ(sprites().find(name)->texture->width(), 32);
        EXPECT_EQ(sprites().find(name)->texture->height(), 32);
    }
}

// The boss's later stages are left out of `kinds`; they are compared with the first by redness
// instead.
TEST_F(ArenaArt, EnemyKindsDifferInColourAndTheBossGetsRedder) {
    const std::vector<std::string> kinds = {"enemy_chaser", "enemy_striker", "enemy_shooter", "enemy_supporter",
                                            "enemy_boss0", "enemy_mimic"};
    std::vector<PixelCounts> looks;
    for (const auto& k : kinds) looks.push_back(count(*sprites().find(k)->texture));
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            // Sum of the three channel differences, from 0 to 3. Means of (0.5, 0.4, 0.3) and
            // (0.45, 0.42, 0.35) differ by 0.05 + 0.02 + 0.05 = 0.12, just enough to pass.
            float d = std::abs(looks[i].meanR - looks[j].meanR) + std::abs(looks[i].meanG - looks[j].meanG) +
                      std::abs(looks[i].meanB - looks[j].meanB);
            EXPECT_GT(d, 0.1f) << kinds[i] << " and " << kinds[j] << " share a colour";
        }
    // Red above the average of the other two channels: any grey gives 0, and (0.6, 0.3, 0.1) gives
    // 0.4. Brightness alone therefore cannot pass for redness.
    auto redness = [&](const char* name) {
        PixelCounts c = count(*sprites().find(name)->texture);
        return c.meanR - (c.meanG + c.meanB) / 2;
    };
    EXPECT_LT(redness("enemy_boss0"), redness("enemy_boss0_rage"));
    EXPECT_LT(redness("enemy_boss0_rage"), redness("enemy_boss0_final"));
}

TEST_F(ArenaArt, SoundsHaveLengthAndDoNotClip) {
    for (const auto& name : kSounds) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = sounds().find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0);
        float peak = 0;
        // Absolute values, so a negative swing counts as loudness too; a clip without samples
        // keeps peak 0 and fails as silent.
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "silent";
        EXPECT_LE(peak, 1.f);
    }
}

// SetUp has already made the first call. The lookups compare pointers, so redrawing an identical
// picture would fail, and the sizes catch entries added under other names.
TEST_F(ArenaArt, ASecondCallChangesNothing) {
    std::vector<SpritePtr> before;
    for (const auto& name : allSpriteNames()) before.push_back(sprites().find(name));
    std::vector<AudioClipPtr> soundsBefore;
    for (const auto& name : kSounds) soundsBefore.push_back(sounds().find(name));
    const size_t spriteCount = sprites().size(), soundCount = sounds().names().size();

    content::registerArenaArt(engine);

    EXPECT_EQ(sprites().size(), spriteCount);
    EXPECT_EQ(sounds().names().size(), soundCount);
    auto names = allSpriteNames();
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sprites().find(names[i]), before[i]) << names[i];
    for (size_t i = 0; i < kSounds.size(); ++i) EXPECT_EQ(sounds().find(kSounds[i]), soundsBefore[i]) << kSounds[i];
}

// A plain TEST, since the fixture would register the art before the replacement picture is in
// place.
TEST(ArenaArtOverrides, APictureAlreadyLoadedKeepsItsPlace) {
    Engine engine;
    auto& library = engine.system<SpriteLibrary>();
    SpritePtr fromFile = Sprite::fromTexture(Texture::create("enemy_chaser", 4, 4, Color::white()), 16);
    library.registerSprite(fromFile);
    // Looked up before registration, so the later comparison also needs a coin picture to be in
    // the library already.
    const SpritePtr defaultCoin = library.find("coin");

    content::registerArenaArt(engine);

    EXPECT_EQ(library.find("enemy_chaser"), fromFile);
    EXPECT_EQ(library.find("coin"), defaultCoin);
    // Keeping one picture must not stop the other names from being available.
    EXPECT_NE(library.find("enemy_striker"), nullptr);
}

}  // namespace
