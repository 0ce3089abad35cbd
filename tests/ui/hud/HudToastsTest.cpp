/*
 * Builds a toast manager with a chosen number of slots in a frame harness, adds toasts, steps
 * time, and checks which texts are visible and at what height. Each test starts with Make, which
 * replaces the harness, and then works through AddNotification and the harness clock. Showing
 * reduces the manager's visible list to its texts, so one comparison covers both content and
 * order. Client state is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

class HudToasts : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    // A manager with `slots` toast slots resting at (0, 125).
    HudNotificationManager& Make(int slots) {
        // On a repeated call the new harness is built before the old one is destroyed, so a
        // manager returned earlier must not be used afterwards.
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::GameObject* root = harness->scene().CreateObject("HudNotifications");
        engine::RectTransform::Of(*root);
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = harness->scene().CreateObject("Toast" + std::to_string(i));
            engine::RectTransform* rect = engine::RectTransform::Of(*slot);
            slot->SetParent(root);
            rect->SetAnchoredPosition({0.f, 125.f});
            slot->AddComponent<BaseUIBehaviour>();
            auto* toast = slot->AddComponent<HudNotificationUIBehaviour>();
            engine::GameObject* line = harness->scene().CreateObject("Text");
            line->SetParent(slot);
            toast->text = line->AddComponent<engine::Text>();
            // The hiding test depends on this value: a toast is still up after 1 second and gone
            // after 5.5.
            toast->time = 5.f;
            slot->SetActive(false);
        }
        HudNotificationManager* manager = root->AddComponent<HudNotificationManager>();
        // Runs once the slots hang under the root, since the manager is expected to count them all
        // in notificationElements.
        manager->Initialize();
        return *manager;
    }

    static std::vector<std::string> Showing(const HudNotificationManager& manager) {
        std::vector<std::string> names;
        for (const auto& slot : manager.visibleNotifications) {
            names.push_back(slot->shownText());
        }
        return names;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
};

TEST_F(HudToasts, ANewToastKeepsAtMostTheTwoNewestOlderOnesAsTheSlotsAllow) {
    struct Case {
        int slots;
        std::vector<std::string> kept;  // after a fourth toast, oldest first
        int steppedDown;                // toasts one step below the resting place
    };
    // Of four toasts, the newest and at most two older ones stay, and one slot is left free: 4
    // slots keep 3, 3 keep 2, 2 keep 1.
    const Case cases[] = {
        {4, {"second", "third", "fourth"}, 2},
        {3, {"third", "fourth"}, 1},
        {2, {"fourth"}, 0},
    };
    for (const Case& c : cases) {
        HudNotificationManager& manager = Make(c.slots);
        ASSERT_EQ(manager.notificationElements.size(), static_cast<std::size_t>(c.slots));
        for (const char* text : {"first", "second", "third", "fourth"}) {
            manager.AddNotification(nullptr, text, nullptr);
            harness->Step();
        }
        // Long enough for the slots to come to rest, yet far below the 5 seconds after which a
        // toast hides.
        harness->StepSeconds(0.3);
        EXPECT_EQ(Showing(manager), c.kept) << c.slots << " slots";
        int below = 0;
        for (const auto& slot : manager.visibleNotifications) {
            const float y = slot->currentPositionY;
            // The margin of 1 keeps a resting toast out of the count. A toast at 25 is 100 below
            // and leaves remainder 0.
            if (y < 125.f - 1.f) {
                ++below;
                // Each older toast stands a whole number of steps lower.
                EXPECT_NEAR(std::fmod(125.f - y, 100.f), 0.f, 1e-3f) << c.slots << " slots";
            }
        }
        EXPECT_EQ(below, c.steppedDown) << c.slots << " slots";
        // The newest rests at its place.
        EXPECT_NEAR(manager.visibleNotifications.back()->currentPositionY, 125.f, 1e-3f);
    }
}

TEST_F(HudToasts, AToastHidesAfterItsTimeAndFreesItsSlot) {
    HudNotificationManager& manager = Make(4);
    manager.AddNotification(nullptr, "only", nullptr);
    harness->StepSeconds(1.0);
    EXPECT_EQ(Showing(manager), std::vector<std::string>{"only"});
    harness->StepSeconds(4.5);
    EXPECT_TRUE(manager.visibleNotifications.empty());
}

}  // namespace
