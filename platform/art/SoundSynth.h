#pragma once
// A small synthesizer for the generated sound effects: oscillators (sine, square, triangle, saw,
// noise) with a pitch that can glide, shaped by an attack-decay-sustain-release envelope, mixed
// into a mono buffer.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace minicade::synth {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.05f;
    // Level at `t` seconds of a note held for `held` seconds (release follows).
    float level(float t, float held) const;
};

struct Note {
    Wave wave = Wave::Square;
    float startHz = 440, endHz = 440;  // glides exponentially from start to end over the note
    float start = 0;                   // seconds into the buffer
    float held = 0.1f;                 // seconds before the release begins
    float volume = 0.5f;
    Envelope envelope;
    float duty = 0.5f;                 // square waves: fraction of the period that is high
};

// Adds the note to `buffer` (grown as needed).
void addNote(std::vector<float>& buffer, const Note& note, uint32_t noiseSeed = 1);
// Scales the buffer so its loudest sample is `peak`.
void normalize(std::vector<float>& buffer, float peak = 0.8f);
float noteHz(int semitonesFromA4);
// A mono clip of `buffer` at kSampleRate, scaled so its loudest sample is `peak`.
AudioClipPtr clip(const char* name, std::vector<float> buffer, float peak = 0.7f);

}  // namespace minicade::synth
