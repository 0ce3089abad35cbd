// The back key as a person presses it: Escape and Backspace of the X server's
// real keyboard reach the farm through the window's event pump. With a window
// open one press closes that window and offers nothing more; with nothing
// open it offers to leave the farm.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RealMouseWindow.h"

namespace {

constexpr int kKeysWidth = 640;
constexpr int kKeysHeight = 360;

struct RealKeyCase {
    const char* name;
    const char* key;        // the X name of the key pressed
    bool windowOpen;        // the quest list is up before the press
};

void PrintTo(const RealKeyCase& c, std::ostream* out) { *out << c.name; }

class BackKeyRealKeyboard : public testsupport::OpenFarmFixture,
                            public ::testing::WithParamInterface<RealKeyCase> {
protected:
    BackKeyRealKeyboard() : OpenFarmFixture("back-key-real-keyboard") {}

    void SetUp() override {
        if (const std::string why = testsupport::RealMouseWindow::Unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        const std::string failed = realMouse.Open(kKeysWidth, kKeysHeight);
        ASSERT_TRUE(failed.empty()) << failed;
        harness->Step(3);
    }

    void TearDown() override {
        realMouse.Close();
        OpenFarmFixture::TearDown();
    }

    // Frames until the condition holds; the X server's events reach the
    // window's queue on their own time. Bounded.
    bool Until(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return done();
    }

    static bool LeaveTheFarmOffered() {
        const UIManager& ui = *UIManager::Singleton();
        const MessageDialogUIBehaviour* dialog = ui.messageDialogUI.Get();
        return dialog != nullptr && ui.currentShowingBaseUIName() == dialog->gameObject().name();
    }

    testsupport::RealMouseWindow realMouse;
};

TEST_P(BackKeyRealKeyboard, OnePressClosesTheWindowOrOffersToLeave) {
    const RealKeyCase& c = GetParam();
    UIManager& ui = *UIManager::Singleton();
    BaseUIBehaviour* list = ui.questsUI.Get();
    ASSERT_NE(list, nullptr);
    if (c.windowOpen) {
        ASSERT_TRUE(ui.Show(list->gameObject().name()));
        ASSERT_TRUE(StepUntil([list] { return testsupport::AtRest(list); }));
    }
    // The keyboard's focus follows the pointer: it rests over the window.
    const engine::Vector2 middle{kKeysWidth * 0.5f, kKeysHeight * 0.5f};
    realMouse.MoveTo(middle);
    ASSERT_TRUE(Until([&] { return realMouse.PointerAt(middle); }));
    realMouse.mouse.TapKey(c.key);
    if (c.windowOpen) {
        ASSERT_TRUE(Until([list] { return !list->isActive(); })) << "the press closes the quest list";
        harness->Step(20);
        EXPECT_FALSE(LeaveTheFarmOffered()) << "the same press offers nothing more";
    } else {
        ASSERT_TRUE(Until(LeaveTheFarmOffered)) << "with nothing open the press offers to leave";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKeyRealKeyboard,
                         ::testing::Values(RealKeyCase{"EscapeClosesTheOpenWindow", "Escape", true},
                                           RealKeyCase{"BackspaceClosesTheOpenWindow", "BackSpace", true},
                                           RealKeyCase{"EscapeWithNothingOpenOffersToLeave", "Escape", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
