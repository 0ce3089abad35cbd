// The back key as a person presses it: Escape and Backspace of the X server's
// real keyboard reach the farm through the window's event pump. With a window
// open one press closes that window and offers nothing more; with nothing
// open it offers to leave the farm.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/RealMouseFarmFixture.h"

namespace {

constexpr int kKeysWidth = 640;
constexpr int kKeysHeight = 360;

struct RealKeyCase {
    const char* name;
    const char* key;        // the X name of the key pressed
    bool windowOpen;        // the quest list is up before the press
};

void PrintTo(const RealKeyCase& c, std::ostream* out) { *out << c.name; }

class BackKeyRealKeyboard : public testsupport::RealMouseFarmFixture,
                            public ::testing::WithParamInterface<RealKeyCase> {
protected:
    BackKeyRealKeyboard() : RealMouseFarmFixture("back-key-real-keyboard", kKeysWidth, kKeysHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        harness->Step(3);
    }

    static bool LeaveTheFarmOffered() {
        const UIManager& ui = *UIManager::Singleton();
        const MessageDialogUIBehaviour* dialog = ui.messageDialogUI.Get();
        return dialog != nullptr && ui.currentShowingBaseUIName() == dialog->gameObject().name();
    }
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
