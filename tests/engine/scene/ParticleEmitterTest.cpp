/*
 * Drives a particle emitter by hand, without a scene, to check how many particles it emits, how
 * they age and how its clock runs. Each simulated frame calls Age() before Run(), so particles
 * emitted in a frame are not aged by it.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"
#include "engine/scene/ParticleEmitter.h"

namespace {

struct FlatParticle {
    engine::Vector2 position{};
    engine::Vector2 velocity{};
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Stepped by hand, as a system steps it each frame.
struct FlatEmitter : engine::ParticleEmitter<FlatParticle> {
    // Particles start at 4 units a second along y. The using lines below let the tests call the
    // two stepping methods directly.
    FlatEmitter() : ParticleEmitter(engine::Vector2{0.0f, 4.0f}) {}
    using ParticleEmitter::Age;
    using ParticleEmitter::Run;
};

struct OneShotCase {
    const char* name;
    float rate;
    float duration;
    float dt;
    int expected;
};

// Frames that do not divide the duration must not emit for the part of the
// last frame past it, and a whole rate x duration must not come out short.
TEST(ParticleEmitter, OneShotEmitsRateTimesDurationHoweverTheFramesFall) {
    // In the first case frames end at 0.3 and 0.6 s, but the second counts only up to 0.5 s: 5
    // particles, where the whole frame would have made 6.
    const OneShotCase cases[] = {
        {"last frame overshoots the duration", 10.0f, 0.5f, 0.3f, 5},
        {"one frame longer than the duration", 8.0f, 0.25f, 1.0f, 2},
        {"tenths adding up to a whole", 3.0f, 1.0f, 0.1f, 3},
        {"sixtieths", 30.0f, 2.0f, 1.0f / 60.0f, 60},
    };
    for (const OneShotCase& c : cases) {
        FlatEmitter emitter;
        emitter.SetEmissionRate(c.rate);
        emitter.SetDuration(c.duration);
        emitter.SetStartLifetime(100.0f);
        emitter.Play();
        // Runs a second past the duration, so that any late emission would show in the count.
        for (float t = 0.0f; t < c.duration + 1.0f; t += c.dt) {
            emitter.Age(c.dt);
            emitter.Run(c.dt);
        }
        EXPECT_EQ(emitter.emittedCount(), c.expected) << c.name;
        EXPECT_FALSE(emitter.isEmitting()) << c.name;
        EXPECT_TRUE(emitter.isPlaying()) << c.name << ": its particles still live";
    }
}

TEST(ParticleEmitter, NewParticlesStartStillAndALoopsClockWraps) {
    FlatEmitter emitter;
    emitter.SetLoop(true);
    emitter.SetEmissionRate(2.0f);
    emitter.SetStartLifetime(0.75f);
    emitter.Play();
    emitter.Age(0.5f);
    emitter.Run(0.5f);
    ASSERT_EQ(emitter.particleCount(), 1);
    EXPECT_EQ(emitter.particles()[0].age, 0.0f) << "emitted after the frame's ageing";
    EXPECT_EQ(emitter.particles()[0].position, (engine::Vector2{}));
    for (int i = 0; i < 4; ++i) {
        emitter.Age(0.5f);
        emitter.Run(0.5f);
    }
    EXPECT_FLOAT_EQ(emitter.time(), 0.5f) << "2.5 s into a 1 s loop";
    EXPECT_EQ(emitter.emittedCount(), 5);
    // One particle comes per frame. After the fifth their ages are 0 and 0.5 s, the older ones
    // having passed 0.75 s; the older survivor is first and has risen 4 * 0.5 = 2.
    EXPECT_EQ(emitter.particleCount(), 2) << "each lives 0.75 s";
    EXPECT_FLOAT_EQ(emitter.particles()[0].position.y, 2.0f);
    emitter.Stop(false);
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_EQ(emitter.particleCount(), 2) << "stopping without clear keeps the live ones";
}

}  // namespace
