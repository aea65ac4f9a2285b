/*
 * Builds sound effects by adding notes into a float buffer and turning the result into a clip.
 * addNote() runs an oscillator sample by sample, shapes it with Envelope::level() and sums it onto
 * what is there, so notes may overlap. clip() comes last, as it scales the whole mix.
 */
#include "platform/art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace minicade::synth {

float Envelope::level(float t, float held) const {
    if (t < 0) return 0;
    float sustained;
    if (t < attack) return attack > 0 ? t / attack : 1.f;
    // With the default envelope, t = 0.03 is halfway through the decay and gives 0.8. Held for
    // 0.1, the note is halfway through its release at t = 0.125 and gives 0.3.
    if (t < attack + decay) sustained = 1 - (1 - sustain) * ((t - attack) / decay);
    else sustained = sustain;
    if (t < held) return sustained;
    float r = t - held;
    return r >= release ? 0.f : sustained * (1 - r / release);
}

float noteHz(int semitonesFromA4) { return 440.f * std::exp2(static_cast<float>(semitonesFromA4) / 12.f); }

void addNote(std::vector<float>& buffer, const Note& note, uint32_t noiseSeed) {
    const float total = note.held + note.envelope.release;
    const auto first = static_cast<size_t>(note.start * kSampleRate);
    const auto count = static_cast<size_t>(total * kSampleRate);
    if (buffer.size() < first + count) buffer.resize(first + count, 0.f);
    double phase = 0;
    uint32_t noise = noiseSeed * 2654435761u + 1;
    float noiseValue = 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 halfway. startHz
        // must not be 0, since it divides.
        float hz = note.startHz * std::pow(note.endHz / note.startHz, total > 0 ? t / total : 0.f);
        // Phase is accumulated rather than computed from t, so a gliding pitch makes no jumps in
        // the wave.
        phase += hz / kSampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float s = 0;
        switch (note.wave) {
            case Wave::Sine: s = std::sin(2 * std::numbers::pi_v<float> * p); break;
            case Wave::Square: s = p < note.duty ? 1.f : -1.f; break;
            case Wave::Triangle: s = 4 * std::abs(p - 0.5f) - 1; break;
            case Wave::Saw: s = 2 * p - 1; break;
            case Wave::Noise:
                // A new random value once per period gives pitched noise.
                if (p < hz / kSampleRate || i == 0) {
                    noise = noise * 1664525u + 1013904223u;
                    // The upper 24 bits fit a float exactly and map to -1 up to just below 1. The
                    // same seed repeats the same noise.
                    noiseValue = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2 - 1;
                }
                s = noiseValue;
                break;
        }
        buffer[first + i] += s * note.volume * note.envelope.level(t, note.held);
    }
}

AudioClipPtr clip(const char* name, std::vector<float> buffer, float peak) {
    // Must precede fromFloat(), which clamps to -1..1 and would flatten the peaks of overlapping
    // notes.
    normalize(buffer, peak);
    return AudioClip::fromFloat(name, std::move(buffer), 1, kSampleRate);
}

void normalize(std::vector<float>& buffer, float peak) {
    float loudest = 0;
    for (float s : buffer) loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer is left as it is, avoiding a division by zero.
    if (loudest <= 0) return;
    float k = peak / loudest;
    for (float& s : buffer) s *= k;
}

}  // namespace minicade::synth
