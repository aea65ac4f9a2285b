#pragma once
// A particle emitter simulated in the model, so that the window backend only draws the particles.
// Particles are emitted at the object's position (world space) for `duration` seconds, at `rate`
// per second plus a `burst` at the start, or without end when looping; each flies off at `speed`
// in a direction within `spreadDegrees` around `directionDegrees`, lives `lifetime` seconds and
// goes from the start size and colour to the end ones over its life. Game time drives it.
//
// isPlaying() holds from play() until emission ended and the last particle died; stop() ends
// emission (the living particles fade out), stop(true) also removes them.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"

namespace minicade {

struct ParticleSettings {
    float duration = 1;
    bool looping = false;
    bool playOnActivate = false;
    float rate = 20;            // particles per second while emitting
    int burst = 0;              // particles emitted at once when play() starts
    float lifetime = 0.6f;
    float speed = 2;
    float speedVariation = 0.5f;  // each particle's speed is speed × (1 ± variation × random)
    float startSize = 0.15f, endSize = 0.02f;  // world units
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};
    float gravity = 0;          // world units per second², downwards
    float directionDegrees = 90;
    float spreadDegrees = 360;
    int maxParticles = 500;
    SpritePtr sprite;           // null: the sprite library's "particle" (the game's art has a soft dot)
    std::string sortingLayer = "Effects";
    int sortingOrder = 0;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEffect : public Component {
public:
    ParticleSettings settings;

    // Starts emitting from the beginning (also when already playing).
    void play();
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    float duration() const { return settings.duration; }

    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its present age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // Advances the simulation; the engine calls it every frame with the game frame time.
    void simulate(float seconds);

protected:
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

private:
    void emit(int count);

    std::vector<Particle> particles_;
    float emitTime_ = 0;
    float emitDebt_ = 0;
    bool emitting_ = false;
};

}  // namespace minicade
