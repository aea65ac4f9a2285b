// The game's default sound effects and the music loop, synthesized.
#include <array>

#include "content/art/GameArtParts.h"
#include "platform/art/SoundSynth.h"

namespace minicade::content::game_art {

namespace {

using namespace synth;

// Both layers start at 0 and fall in pitch together, so the noise burst and the low square are
// heard as one thud.
AudioClipPtr hit() {
    std::vector<float> b;
    addNote(b, {Wave::Noise, 2400, 600, 0, 0.05f, 0.6f, {0.001f, 0.04f, 0.3f, 0.06f}});
    addNote(b, {Wave::Square, 180, 90, 0, 0.06f, 0.5f, {0.001f, 0.05f, 0.4f, 0.05f}});
    return clip("hit", std::move(b));
}

AudioClipPtr shoot() {
    std::vector<float> b;
    addNote(b, {Wave::Square, 900, 260, 0, 0.1f, 0.5f, {0.002f, 0.03f, 0.6f, 0.06f}, 0.3f});
    return clip("shoot", std::move(b), 0.55f);
}

// Two notes seven semitones apart; the second starts at 0.06 s, just after the first one's 0.05 s,
// so the pair reads as a quick step up.
AudioClipPtr pickup() {
    std::vector<float> b;
    addNote(b, {Wave::Square, noteHz(19), noteHz(19), 0, 0.05f, 0.4f, {0.002f, 0.02f, 0.8f, 0.02f}, 0.25f});
    addNote(b, {Wave::Square, noteHz(26), noteHz(26), 0.06f, 0.08f, 0.4f, {0.002f, 0.02f, 0.8f, 0.06f}, 0.25f});
    return clip("pickup", std::move(b), 0.55f);
}

AudioClipPtr levelUp() {
    std::vector<float> b;
    const std::array<int, 4> steps = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (size_t i = 0; i < steps.size(); ++i) {
        float hz = noteHz(steps[i]);
        // The notes start 0.09 s apart but last 0.1 s, so each runs slightly into the next and the
        // run has no gaps. The fourth starts at 0.27 s.
        addNote(b, {Wave::Triangle, hz, hz, 0.09f * static_cast<float>(i), 0.1f, 0.6f, {0.004f, 0.03f, 0.7f, 0.12f}});
        // A quiet, shorter square one octave up (twice the frequency) brightens the attack of each
        // step.
        addNote(b, {Wave::Square, hz * 2, hz * 2, 0.09f * static_cast<float>(i), 0.06f, 0.15f,
                    {0.004f, 0.03f, 0.5f, 0.08f}, 0.25f});
    }
    return clip("levelup", std::move(b));
}

AudioClipPtr death() {
    std::vector<float> b;
    addNote(b, {Wave::Saw, 440, 70, 0, 0.45f, 0.5f, {0.005f, 0.1f, 0.7f, 0.2f}});
    addNote(b, {Wave::Noise, 800, 200, 0, 0.3f, 0.25f, {0.005f, 0.1f, 0.4f, 0.2f}});
    return clip("death", std::move(b));
}

AudioClipPtr click() {
    std::vector<float> b;
    addNote(b, {Wave::Square, 1200, 900, 0, 0.012f, 0.5f, {0.001f, 0.005f, 0.5f, 0.015f}});
    return clip("click", std::move(b), 0.5f);
}

// Four bars at 120 beats a minute: a bass line and a melody over A minor, C, G, and E.
AudioClipPtr music() {
    constexpr float beat = 0.5f;
    // 16 beats of 0.5 s make 8 seconds of silence for the notes to be added to.
    std::vector<float> b(static_cast<size_t>(16 * beat * kSampleRate), 0.f);
    const std::array<int, 4> roots = {-24, -21, -14, -17};  // A2 C3 G3 E3 in semitones from A4
    for (int bar = 0; bar < 4; ++bar)
        for (int q = 0; q < 4; ++q) {
            // Odd beats jump an octave (12 semitones) above the root: the first bar plays -24,
            // -12, -24, -12.
            float hz = noteHz(roots[static_cast<size_t>(bar)] + (q % 2 ? 12 : 0));
            addNote(b, {Wave::Triangle, hz, hz, (bar * 4 + q) * beat, beat * 0.8f, 0.5f, {0.01f, 0.05f, 0.7f, 0.08f}});
        }
    // One note a beat, four to each bar of `roots`, so the two arrays must stay in step. The last
    // bar ends on 12, an A, which leads back into the A minor bar when the clip loops.
    const std::array<int, 16> melody = {3, 7, 12, 7, 3, 7, 10, 7, 2, 5, 10, 14, 7, 11, 14, 12};
    for (size_t i = 0; i < melody.size(); ++i) {
        float hz = noteHz(melody[i]);
        addNote(b, {Wave::Square, hz, hz, static_cast<float>(i) * beat, beat * 0.55f, 0.18f,
                    {0.01f, 0.08f, 0.5f, 0.1f}, 0.25f});
    }
    b.resize(static_cast<size_t>(16 * beat * kSampleRate));  // release tails must not lengthen the loop
    return clip("music", std::move(b), 0.45f);
}

}  // namespace

// This order is also the order of registration and of gameSoundNames.
std::vector<AudioClipPtr> makeDefaultSounds() { return {hit(), shoot(), pickup(), levelUp(), death(), click(), music()}; }

}  // namespace minicade::content::game_art
