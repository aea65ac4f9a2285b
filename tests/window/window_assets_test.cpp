// Picture and sound files in the asset folder replace the generated art.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"

using namespace minicade;
namespace fs = std::filesystem;

namespace {

// Writes small picture and sound files into an emptied folder, loads them over the engine's
// generated assets, and checks what the libraries hand out afterwards. Sprites are fetched before
// and after the load so that a replaced one can be told from one left as it was. The folder is
// cleared first, so files from an earlier run cannot affect the result.
fs::path freshFolder(const char* name) {
    const char* data = std::getenv("MINICADE_DATA_DIR");
    fs::path dir = fs::path(data ? data : fs::temp_directory_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites" / "UI");
    fs::create_directories(dir / "sounds");
    return dir;
}

// A mono 16-bit PCM WAV file of `samples` at `rate`.
void writeWav(const fs::path& file, const std::vector<int16_t>& samples, uint32_t rate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts the bytes after itself: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header, plus the samples. 11025 samples make 22050 bytes, so 22086 is written.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(WindowAssets, FilesOfTheSameNameReplaceGeneratedArtAndBadFilesAreSkipped) {
    fs::path assets = freshFolder("assets-override");
    Texture picture("coin", 12, 6, Color::red());
    ASSERT_TRUE(window::savePng(picture, assets / "sprites" / "coin.png"));
    ASSERT_TRUE(window::savePng(Texture("badge", 4, 4, Color::blue()), assets / "sprites" / "UI" / "badge.png"));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(assets / "sprites" / "hero.png") << "not a picture";
    writeWav(assets / "sounds" / "hit.wav", std::vector<int16_t>(11025, 1000), 22050);

    Engine engine;
    auto& sprites = engine.system<SpriteLibrary>();
    SpritePtr generatedCoin = sprites.get("coin");
    SpritePtr generatedHero = sprites.get("hero");
    LogCapture log;
    window::loadAssetOverrides(engine, assets);

    SpritePtr coin = sprites.get("coin");
    EXPECT_NE(coin, generatedCoin);
    EXPECT_EQ(coin->rect.width, 12);
    // The file sets the size in pixels, while the scale is carried over from the sprite it
    // replaces.
    EXPECT_EQ(coin->pixelsPerUnit, generatedCoin->pixelsPerUnit);
    EXPECT_EQ(coin->texture->getPixel(3, 3), Color::red());
    ASSERT_TRUE(sprites.has("badge"));
    EXPECT_EQ(sprites.folder("UI").back()->name, "badge");
    EXPECT_EQ(sprites.get("hero"), generatedHero);
    EXPECT_TRUE(log.contains("hero.png"));

    AudioClipPtr hit = engine.system<AudioLibrary>().get("hit");
    ASSERT_TRUE(hit);
    // 11025 samples at 22050 per second last half a second.
    EXPECT_FLOAT_EQ(hit->length(), 0.5f);
    EXPECT_NEAR(hit->samples()[100], 1000.f / 32768.f, 1e-4f);
}

}  // namespace
