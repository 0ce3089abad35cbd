#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// The emission and life of particles that the world's and the canvas's
// particle systems share; each is one and adds where and how its
// particles show. While playing it emits emissionRate particles per second
// of the frame clock (the fraction carried over frames) for `duration`
// seconds, or for ever when looping, so a one-shot emitter emits exactly
// rate x duration however the frames fall; Emit adds a burst at once, up to
// maxParticles alive. Particles start at the origin with startVelocity,
// move by their velocity and die at startLifetime. An emitter that stopped
// emitting and has no particle left is no longer playing.
//
// A system derives from it with its own particle record (position and
// velocity of one vector type, age and lifetime; anything else it holds
// starts as its default) and steps it each frame.
template <class Particle>
class ParticleEmitter {
public:
    using Vector = decltype(Particle::velocity);

    explicit ParticleEmitter(Vector startVelocity) : startVelocity_(startVelocity) {}

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = NonNegative(perSecond); }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = NonNegative(seconds); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = NonNegative(seconds); }
    Vector startVelocity() const { return startVelocity_; }
    void SetStartVelocity(Vector velocity) { startVelocity_ = velocity; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = std::max(count, 0); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // The settings above, not the particles nor the playing state.
    void CopySettingsFrom(const ParticleEmitter& other) {
        emissionRate_ = other.emissionRate_;
        duration_ = other.duration_;
        loop_ = other.loop_;
        startLifetime_ = other.startLifetime_;
        startVelocity_ = other.startVelocity_;
        maxParticles_ = other.maxParticles_;
        playOnAwake_ = other.playOnAwake_;
    }

    // Starts (again) from time 0.
    void Play() {
        playing_ = true;
        time_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false) {
        playing_ = false;
        if (clear) {
            Clear();
        }
    }
    void Clear() { particles_.clear(); }
    // Adds up to `count` particles now (as far as maxParticles allows).
    void Emit(int count) {
        const int room = maxParticles_ - particleCount();
        const int n = std::clamp(count, 0, std::max(room, 0));
        Particle fresh{};
        fresh.velocity = startVelocity_;
        fresh.lifetime = startLifetime_;
        particles_.insert(particles_.end(), static_cast<std::size_t>(n), fresh);
        emitted_ += n;
    }

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop_ || time_ < duration_); }
    // Seconds since Play, up to the duration unless looping.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::int64_t emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    // Only ever a part of a system, never deleted as an emitter.
    ~ParticleEmitter() = default;

    // A frame in two halves, so the owner can act on the survivors before
    // the new particles come: Age moves and ages the live particles and
    // drops those past their lifetime; Run then emits for the frame.
    void Age(float dt) {
        for (Particle& p : particles_) {
            p.age += dt;
            p.position = p.position + p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    void Run(float dt) {
        if (!isEmitting()) {
            if (playing_ && particles_.empty()) {
                playing_ = false;
            }
            return;
        }
        // A one-shot emitter emits only for what is left of its duration.
        const float span = loop_ ? dt : std::min(dt, duration_ - time_);
        time_ = loop_ ? time_ + dt : std::min(duration_, time_ + dt);
        if (loop_ && duration_ > 0.0f) {
            time_ = std::fmod(time_, duration_);
        }
        emitCarry_ += emissionRate_ * span;
        // The tolerance keeps a rate x duration that is whole on paper from
        // coming out one short through rounding.
        const float whole = std::floor(emitCarry_ + 1e-4f);
        emitCarry_ = std::max(0.0f, emitCarry_ - whole);
        Emit(static_cast<int>(whole));
    }

    std::vector<Particle>& liveParticles() { return particles_; }

    // Negative and not-a-number settings read as 0.
    static float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

private:
    float emissionRate_ = 10.0f;
    float duration_ = 1.0f;
    bool loop_ = false;
    float startLifetime_ = 1.0f;
    Vector startVelocity_;
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;

    bool playing_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::int64_t emitted_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
