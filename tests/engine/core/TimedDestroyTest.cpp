/*
 * Objects and components get a Destroy with a wait, frames are stepped, and a Ref that turns false
 * or a time logged in OnDestroy tells when they went. The waits are multiples of the 1/32 s frame
 * where the exact frame matters, so the tests can check the frame before the moment as well as the
 * one that reaches it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;
using engine::Object;

// Notes the game time at which its object was freed.
class Goodbye : public engine::Component {
public:
    explicit Goodbye(std::vector<double>* log) : log_(log) {}
    void OnDestroy() override { log_->push_back(engine::Time::time()); }

private:
    std::vector<double>* log_;
};

TEST(TimedDestroy, AnObjectGoesInTheFirstFrameWhoseGameTimeReachesItsMoment) {
    testsupport::FrameHarness harness;  // 1/32 s a frame
    std::vector<double> freed;
    GameObject* object = GameObject::Create("Puff");
    object->AddComponent<Goodbye>(&freed);
    const engine::Ref<GameObject> ref(object);
    harness.Step();
    const double start = engine::Time::time();
    Object::Destroy(object, 0.25f);
    // 0.25 s is 8 frames; after 7 the clock has moved 7/32 = 0.21875 s, just short.
    harness.Step(7);
    EXPECT_TRUE(ref) << "0.22 s later";
    harness.Step();
    EXPECT_FALSE(ref) << "0.25 s later";
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_DOUBLE_EQ(freed[0] - start, 0.25);
}

TEST(TimedDestroy, TheWaitIsGameTimeSoASlowerClockWaitsLonger) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("Slow");
    const engine::Ref<GameObject> ref(object);
    engine::Time::SetTimeScale(0.5);
    Object::Destroy(object, 0.25f);
    // At half speed a frame adds 1/64 s of game time, so 0.25 s takes 16 frames instead of 8.
    harness.Step(15);
    EXPECT_TRUE(ref);
    harness.Step();
    EXPECT_FALSE(ref);
}

TEST(TimedDestroy, OddWaitsAndObjectsGoneEarlyAreHandled) {
    testsupport::FrameHarness harness;
    struct Case {
        const char* name;
        float seconds;
        bool goneAfterOneFrame;
    };
    const Case cases[] = {
        {"zero destroys now", 0.0f, true},
        {"negative destroys now", -1.0f, true},
        {"not a number destroys now", std::numeric_limits<float>::quiet_NaN(), true},
        {"infinite never comes", std::numeric_limits<float>::infinity(), false},
    };
    // Not a number compares false with every time, so a moment made from it would never be
    // reached; it has to count as now.
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        const engine::Ref<GameObject> ref(object);
        Object::Destroy(object, c.seconds);
        harness.Step();
        EXPECT_EQ(!ref, c.goneAfterOneFrame) << c.name;
    }

    // Destroyed at once before its moment: the later moment finds nothing.
    GameObject* early = GameObject::Create("Early");
    Object::Destroy(early, 0.1f);
    Object::Destroy(early);
    // Ten frames are 0.3125 s, well past the 0.1 s moment of an object already gone.
    harness.Step(10);

    // Asked twice: the earlier moment holds.
    GameObject* twice = GameObject::Create("Twice");
    const engine::Ref<GameObject> ref(twice);
    Object::Destroy(twice, 0.125f);
    Object::Destroy(twice, 5.0f);
    // Four frames reach 0.125 s; the later request for 5 s would have taken 160.
    harness.Step(4);
    EXPECT_FALSE(ref);

    // A component alone can be timed out too; its object stays.
    GameObject* holder = GameObject::Create("Holder");
    std::vector<double> freed;
    auto* part = holder->AddComponent<Goodbye>(&freed);
    Object::Destroy(part, 0.0625f);
    // 0.0625 s is two frames.
    harness.Step(2);
    EXPECT_EQ(freed.size(), 1u);
    EXPECT_FALSE(holder->IsDestroyed());
}

}  // namespace
