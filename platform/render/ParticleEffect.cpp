/*
 * Moves and ages the living particles, removes the dead and only then emits new ones, in that
 * order within each step. A new particle is therefore first seen at the origin with age 0, and the
 * room left by the dead counts toward maxParticles at once. Emission runs on its own clock,
 * emitTime_, and ends by itself unless looping.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/Engine.h"

namespace minicade {

void ParticleEffect::play() {
    emitting_ = true;
    emitTime_ = 0;
    emitDebt_ = 0;
    emit(settings.burst);
}

void ParticleEffect::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

float ParticleEffect::sizeOf(const Particle& p) const {
    // A lifetime of zero or less reads as the end of life, which avoids dividing by zero.
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.f;
    return lerp(settings.startSize, settings.endSize, t);
}

Color ParticleEffect::colorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.f;
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

void ParticleEffect::emit(int count) {
    Random& random = engine().random();
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        float angle = settings.directionDegrees + random.range(-0.5f, 0.5f) * settings.spreadDegrees;
        float speed = settings.speed * (1 + settings.speedVariation * random.range(-1.f, 1.f));
        particles_.push_back({origin, directionFromDegrees(angle) * speed, 0, settings.lifetime});
    }
}

void ParticleEffect::simulate(float seconds) {
    if (!(seconds > 0)) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= settings.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float emitSpan = seconds;
    // Counts only the part of the step before duration ends: at 0.95 of 1 second, a step of 0.1
    // emits for 0.05.
    if (!settings.looping) emitSpan = std::clamp(settings.duration - emitTime_, 0.f, seconds);
    emitTime_ += seconds;
    emitDebt_ += emitSpan * std::max(settings.rate, 0.f);
    int whole = static_cast<int>(emitDebt_);
    // Carries the fraction over: at rate 20 a step of 0.03 seconds owes 0.6 and emits nothing, the
    // next reaches 1.2, emits one and keeps 0.2.
    emitDebt_ -= static_cast<float>(whole);
    emit(whole);
    if (!settings.looping && emitTime_ >= settings.duration) emitting_ = false;
}

void ParticleEffect::onActivate() {
    if (settings.playOnActivate) play();
}

void ParticleEffect::onDeactivate() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::onFrame() { simulate(time().deltaTime()); }

}  // namespace minicade
