// The tap game's sounds, synthesized: a short smack for a tap that hits, a whoosh for the
// push-back, a low thud when the hero is hurt and a bright blip for collected loot.
#include "content/tap/TapArt.h"
#include "platform/art/SoundSynth.h"

namespace minicade::content::tap_art {

namespace {

using namespace synth;

AudioClipPtr hit() {
    std::vector<float> b;
    addNote(b, {Wave::Square, noteHz(7), noteHz(2), 0, 0.04f, 0.4f, {0.001f, 0.02f, 0.3f, 0.03f}, 0.3f});
    addNote(b, {Wave::Noise, 5000, 1500, 0, 0.03f, 0.35f, {0.001f, 0.015f, 0.2f, 0.02f}}, 5);
    return clip("tap_hit", std::move(b), 0.5f);
}

AudioClipPtr push() {
    std::vector<float> b;
    addNote(b, {Wave::Noise, 600, 3500, 0, 0.3f, 0.5f, {0.02f, 0.1f, 0.5f, 0.15f}}, 11);
    addNote(b, {Wave::Sine, 110, 220, 0, 0.25f, 0.4f, {0.01f, 0.08f, 0.5f, 0.1f}});
    return clip("tap_push", std::move(b), 0.55f);
}

AudioClipPtr hurt() {
    std::vector<float> b;
    addNote(b, {Wave::Sine, 160, 55, 0, 0.15f, 0.7f, {0.001f, 0.06f, 0.3f, 0.08f}});
    addNote(b, {Wave::Saw, 120, 70, 0, 0.1f, 0.2f, {0.001f, 0.05f, 0.3f, 0.05f}});
    return clip("tap_hurt", std::move(b), 0.6f);
}

AudioClipPtr coin() {
    std::vector<float> b;
    addNote(b, {Wave::Square, noteHz(19), noteHz(19), 0, 0.05f, 0.3f, {0.002f, 0.02f, 0.5f, 0.05f}, 0.25f});
    addNote(b, {Wave::Square, noteHz(24), noteHz(24), 0.06f, 0.1f, 0.3f, {0.002f, 0.03f, 0.5f, 0.1f}, 0.25f});
    return clip("tap_coin", std::move(b), 0.45f);
}

}  // namespace

std::vector<AudioClipPtr> makeTapSounds() { return {hit(), push(), hurt(), coin()}; }

}  // namespace minicade::content::tap_art
