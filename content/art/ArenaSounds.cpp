// The arena's sound effects, synthesized: each short and built from a different mix of waves
// so they stay apart when several play at once. Every clip is scaled to a peak below full scale.
#include <array>

#include "content/art/ArenaArtParts.h"
#include "platform/art/SoundSynth.h"

namespace minicade::content::arena_art {

namespace {

using namespace synth;

// A crunchy pop falling in pitch.
AudioClipPtr enemyDie() {
    std::vector<float> b;
    addNote(b, {Wave::Noise, 3000, 400, 0, 0.12f, 0.6f, {0.001f, 0.06f, 0.3f, 0.1f}}, 7);
    addNote(b, {Wave::Square, 520, 110, 0, 0.14f, 0.4f, {0.001f, 0.05f, 0.5f, 0.08f}, 0.35f});
    return clip("enemy_die", std::move(b), 0.65f);
}

// A long low growl: detuned saws sliding down under rumbling noise.
AudioClipPtr bossRoar() {
    std::vector<float> b;
    addNote(b, {Wave::Saw, 150, 70, 0, 0.8f, 0.5f, {0.08f, 0.2f, 0.8f, 0.3f}});
    addNote(b, {Wave::Saw, 154, 66, 0, 0.8f, 0.4f, {0.08f, 0.2f, 0.8f, 0.3f}});
    addNote(b, {Wave::Noise, 500, 120, 0, 0.7f, 0.35f, {0.05f, 0.2f, 0.6f, 0.3f}}, 3);
    return clip("boss_roar", std::move(b), 0.75f);
}

// Two bright bell-like notes, higher and quicker than the generic pickup.
AudioClipPtr coin() {
    std::vector<float> b;
    addNote(b, {Wave::Square, noteHz(26), noteHz(26), 0, 0.04f, 0.35f, {0.001f, 0.02f, 0.7f, 0.02f}, 0.5f});
    addNote(b, {Wave::Square, noteHz(31), noteHz(31), 0.045f, 0.12f, 0.35f, {0.001f, 0.04f, 0.5f, 0.12f}, 0.5f});
    addNote(b, {Wave::Sine, noteHz(43), noteHz(43), 0.045f, 0.08f, 0.2f, {0.001f, 0.03f, 0.4f, 0.1f}});
    return clip("coin", std::move(b), 0.5f);
}

// A swish: airy noise sweeping down in pitch.
AudioClipPtr sword() {
    std::vector<float> b;
    addNote(b, {Wave::Noise, 6000, 1200, 0, 0.1f, 0.5f, {0.02f, 0.05f, 0.6f, 0.08f}}, 11);
    addNote(b, {Wave::Sine, 900, 300, 0, 0.1f, 0.2f, {0.02f, 0.05f, 0.5f, 0.06f}});
    return clip("sword", std::move(b), 0.55f);
}

// A soft rising arpeggio of sines.
AudioClipPtr heal() {
    std::vector<float> b;
    const std::array<int, 4> steps = {7, 11, 14, 19};
    for (size_t i = 0; i < steps.size(); ++i) {
        float hz = noteHz(steps[i]);
        addNote(b, {Wave::Sine, hz, hz, 0.07f * static_cast<float>(i), 0.12f, 0.5f, {0.01f, 0.05f, 0.7f, 0.18f}});
        addNote(b, {Wave::Triangle, hz * 2, hz * 2, 0.07f * static_cast<float>(i), 0.08f, 0.12f,
                    {0.01f, 0.04f, 0.5f, 0.1f}});
    }
    return clip("heal", std::move(b), 0.55f);
}

// A quick upward whoosh.
AudioClipPtr dodge() {
    std::vector<float> b;
    addNote(b, {Wave::Noise, 800, 4000, 0, 0.08f, 0.4f, {0.01f, 0.03f, 0.6f, 0.05f}}, 5);
    addNote(b, {Wave::Triangle, 300, 900, 0, 0.08f, 0.35f, {0.005f, 0.03f, 0.6f, 0.04f}});
    return clip("dodge", std::move(b), 0.5f);
}

}  // namespace

std::vector<AudioClipPtr> makeArenaSounds() { return {enemyDie(), bossRoar(), coin(), sword(), heal(), dodge()}; }

}  // namespace minicade::content::arena_art
