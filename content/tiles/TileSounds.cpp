// The tile game's sounds, synthesized: a soft click for a pick, a bright chord for a match, a
// fanfare for a won level, a falling phrase for a lost one and a thump for a strike.
#include "content/tiles/TileSounds.h"

#include "platform/art/SoundSynth.h"

namespace minicade::content::tile_art {

namespace {

using namespace synth;

// The tone slides down slightly and a very short burst of noise lies over its start, which gives
// the click its edge.
AudioClipPtr pick() {
    std::vector<float> b;
    addNote(b, {Wave::Triangle, noteHz(12), noteHz(10), 0, 0.03f, 0.5f, {0.001f, 0.02f, 0.4f, 0.04f}});
    addNote(b, {Wave::Noise, 4000, 2500, 0, 0.015f, 0.2f, {0.001f, 0.01f, 0.2f, 0.02f}}, 3);
    return clip("tile_pick", std::move(b), 0.45f);
}

AudioClipPtr match() {
    std::vector<float> b;
    for (int i = 0; i < 3; ++i) {
        // The steps are 15, 19 and 22: the last is lowered by one, so the gaps are 4 and 3
        // semitones, a major chord. Each note enters 0.05 s after the one before, with a quiet
        // square wave an octave above.
        float hz = noteHz(15 + 4 * i - (i == 2 ? 1 : 0));
        addNote(b, {Wave::Sine, hz, hz, 0.05f * static_cast<float>(i), 0.18f, 0.45f, {0.003f, 0.05f, 0.6f, 0.2f}});
        addNote(b, {Wave::Square, hz * 2, hz * 2, 0.05f * static_cast<float>(i), 0.06f, 0.1f,
                    {0.002f, 0.03f, 0.4f, 0.08f}, 0.3f});
    }
    return clip("tile_match", std::move(b), 0.55f);
}

AudioClipPtr win() {
    std::vector<float> b;
    // A major chord climbing to the octave of its first note, 3 to 15, where the last note is
    // held. The sine at half the frequency adds the octave below.
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        float hz = noteHz(steps[i]);
        float held = i == 3 ? 0.45f : 0.1f;
        addNote(b, {Wave::Square, hz, hz, 0.12f * static_cast<float>(i), held, 0.35f, {0.005f, 0.05f, 0.7f, 0.2f}, 0.4f});
        addNote(b, {Wave::Sine, hz / 2, hz / 2, 0.12f * static_cast<float>(i), held, 0.3f, {0.005f, 0.05f, 0.7f, 0.2f}});
    }
    return clip("tile_win", std::move(b), 0.6f);
}

AudioClipPtr lose() {
    std::vector<float> b;
    const int steps[] = {3, 2, 1, -2};
    for (int i = 0; i < 4; ++i) {
        // Shifted down by 5, the steps become -2, -3, -4 and -7; the last note is held and sags to
        // 0.8 of its pitch.
        float hz = noteHz(steps[i] - 5);
        float held = i == 3 ? 0.5f : 0.15f;
        addNote(b, {Wave::Saw, hz, i == 3 ? hz * 0.8f : hz, 0.2f * static_cast<float>(i), held, 0.35f,
                    {0.01f, 0.08f, 0.6f, 0.25f}});
    }
    return clip("tile_lose", std::move(b), 0.55f);
}

AudioClipPtr strike() {
    std::vector<float> b;
    // The drop from 180 to 60 Hz makes the thump, the noise its impact.
    addNote(b, {Wave::Sine, 180, 60, 0, 0.12f, 0.7f, {0.001f, 0.06f, 0.3f, 0.08f}});
    addNote(b, {Wave::Noise, 2500, 600, 0, 0.08f, 0.4f, {0.001f, 0.04f, 0.3f, 0.05f}}, 9);
    return clip("tile_strike", std::move(b), 0.6f);
}

}  // namespace

// The interface asks for these clips by name, so renaming one here means changing kClips too.
std::vector<AudioClipPtr> makeTileSounds() { return {pick(), match(), win(), lose(), strike()}; }

}  // namespace minicade::content::tile_art
