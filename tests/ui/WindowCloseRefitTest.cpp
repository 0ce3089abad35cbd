// A window shows the player one close: the frame's back button, or the
// content's own close instead of it. On the farm the client opens against
// the stand-in, the message dialog is filled again while it is up (a second
// notice asked for behind it fills the same dialog): its own second back
// comes or goes, and the frame's back button follows before the next frame
// is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// A control the player sees: on in the hierarchy with a picture switched on.
bool Drawn(const engine::Button* button) {
    if (button == nullptr || !button->enabled() || !button->gameObject().activeInHierarchy()) {
        return false;
    }
    for (const engine::Graphic* graphic : button->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (graphic->enabled() && graphic->gameObject().activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

class WindowCloseRefit : public testsupport::OpenFarmFixture {
protected:
    WindowCloseRefit() : OpenFarmFixture("window-close-refit") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        dialog = UIManager::Singleton()->messageDialogUI.Get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->baseUI);
        window = dialog->baseUI.Get();
    }

    // The closes drawn on the dialog: the frame's and the content's second back.
    std::vector<std::string> DrawnCloses() const {
        std::vector<std::string> drawn;
        if (Drawn(window->backButton.Get())) drawn.emplace_back("frame");
        if (Drawn(dialog->backButton2.Get())) drawn.emplace_back("content");
        return drawn;
    }

    void FillPlain() { dialog->Set("Notice", "A plain notice.", "OK", ""); }
    void FillLand() { dialog->SetLand("Land", "Not yet.", nullptr); }

    MessageDialogUIBehaviour* dialog = nullptr;
    BaseUIBehaviour* window = nullptr;
};

TEST_F(WindowCloseRefit, OneCloseShowsAfterTheContentsOwnCloseComesOrGoesWhileUp) {
    FillPlain();
    ASSERT_TRUE(UIManager::Singleton()->Show(window->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window); }));
    EXPECT_EQ(DrawnCloses(), std::vector<std::string>{"frame"});

    struct Refill {
        const char* what;
        bool land;  // the land notice, with its second back; else a plain one
        const char* shown;
    };
    for (const Refill& refill : {Refill{"the second back comes", true, "content"},
                                 Refill{"the second back goes", false, "frame"},
                                 Refill{"and comes again", true, "content"}}) {
        if (refill.land) {
            FillLand();
        } else {
            FillPlain();
        }
        harness->Step();
        EXPECT_EQ(DrawnCloses(), std::vector<std::string>{refill.shown}) << refill.what;
        EXPECT_EQ(window->ShownCloseButton(),
                  std::string(refill.shown) == "frame" ? window->backButton.Get() : dialog->backButton2.Get())
            << refill.what;
    }
    // The back key still closes it through the frame's button, hidden or not.
    ASSERT_TRUE(window->PressBackButton());
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    // Shown again with no second back: the frame's close is back.
    FillPlain();
    ASSERT_TRUE(UIManager::Singleton()->Show(window->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window); }));
    EXPECT_EQ(DrawnCloses(), std::vector<std::string>{"frame"});
}

}  // namespace
