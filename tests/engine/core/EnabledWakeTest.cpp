// Component::WakeOnEnabledChange: a component resting while another's
// enabled switch stands still is put back on the update stage by its next
// flip, in the frame a poll of every frame would have seen it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Changer.h"
#include "tests/support/FrameHarness.h"

namespace {

class Switch : public engine::Component {};

// Reads the switch each update, then rests until it flips.
class SwitchWatch : public engine::Component {
public:
    Switch* watched = nullptr;
    std::vector<std::int64_t> looks;
    std::vector<bool> seen;

protected:
    void Update() override {
        looks.push_back(engine::Time::frameCount());
        seen.push_back(watched->enabled());
        watched->WakeOnEnabledChange(*this);
        watched->WakeOnEnabledChange(*this);  // twice is once
        SetUpdateWanted(false);
    }
};

}  // namespace

TEST(EnabledWake, AFlipWakesTheWatcherInTheFrameAPollWould) {
    testsupport::FrameHarness frames;
    auto* early = frames.scene().CreateObject("early")->AddComponent<Changer>();
    auto* watched = frames.scene().CreateObject("switch")->AddComponent<Switch>();
    auto* watch = frames.scene().CreateObject("watch")->AddComponent<SwitchWatch>();
    watch->watched = watched;
    auto* late = frames.scene().CreateObject("late")->AddComponent<Changer>();
    frames.Step(2);
    const std::size_t rested = watch->looks.size();
    frames.Step(3);
    ASSERT_EQ(watch->looks.size(), rested) << "at rest while the switch stands";

    struct Row {
        const char* what;
        std::function<void()> flip;
        std::int64_t framesLater;  // after the first frame that could see it
    };
    const Row rows[] = {
        {"earlier in the update stage", [&] { early->change = [&] { watched->SetEnabled(!watched->enabled()); }; }, 0},
        {"later in the update stage", [&] { late->change = [&] { watched->SetEnabled(!watched->enabled()); }; }, 1},
        {"between frames", [&] { watched->SetEnabled(!watched->enabled()); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::size_t before = watch->looks.size();
        row.flip();
        // The next frame: the one the flip is made in, or (made between
        // frames) the first whose update stage a poll would see it in.
        const std::int64_t flipFrame = engine::Time::frameCount() + 1;
        frames.Step(3);
        ASSERT_EQ(watch->looks.size(), before + 1) << "once, then at rest again";
        EXPECT_EQ(watch->looks.back(), flipFrame + row.framesLater);
        EXPECT_EQ(watch->seen.back(), watched->enabled());
    }

    // Set to what it already is: no flip, no wake.
    const std::size_t before = watch->looks.size();
    watched->SetEnabled(watched->enabled());
    frames.Step(2);
    EXPECT_EQ(watch->looks.size(), before);

    // A watcher destroyed while it rests is passed over by the next flip.
    engine::Object::Destroy(watch);
    frames.Step();
    watched->SetEnabled(!watched->enabled());
    frames.Step();
}
