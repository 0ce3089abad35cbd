// A window whose content draws its own close shows the player that one only:
// the frame's round back button at the screen's corner is not drawn (nor hit
// by a tap), yet the device's back key still closes the window in one press.
// A window whose content has no close of its own keeps the frame's one. On
// the farm the client opens against the stand-in, drawn off-screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;

UIManager& CloseUi() { return *UIManager::Singleton(); }

bool CloseGameDialogUp() {
    const MessageDialogUIBehaviour* dialog = CloseUi().messageDialogUI.Get();
    return dialog != nullptr && CloseUi().currentShowingBaseUIName() == dialog->gameObject().name();
}

// The red of the frame's round back picture.
bool CloseRed(testsupport::Rgb c) { return c.r > 150 && c.g < 110 && c.b < 120 && c.r - c.g > 90; }

// Close-red pixels inside a control's rectangle on the screen.
int RedIn(const std::vector<std::uint8_t>& frame, const engine::Component& control) {
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(control.gameObject()));
    const int top = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
    const int bottom = OffscreenView::kHeight - static_cast<int>(box.y);
    int count = 0;
    for (int y = std::max(0, top); y < std::min(OffscreenView::kHeight, bottom); ++y) {
        for (int x = std::max(0, static_cast<int>(box.x));
             x < std::min(OffscreenView::kWidth, static_cast<int>(box.x + box.width)); ++x) {
            count += CloseRed(OffscreenView::At(frame, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Drawn as a close: enough of its rectangle is close-red.
constexpr int kDrawnCross = 400;

class OneCloseButton;

struct OneCloseCase {
    const char* name;
    // Opens the window and returns it at rest.
    BaseUIBehaviour* (*open)(OneCloseButton&);
    // The content's own close, or none.
    engine::Button* (*ownClose)();
};

std::ostream& operator<<(std::ostream& out, const OneCloseCase& c) { return out << c.name; }

class OneCloseButton : public testsupport::OffscreenFarmFixture, public ::testing::WithParamInterface<OneCloseCase> {
public:
    OneCloseButton() : OffscreenFarmFixture("one-close-button") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600));
        ASSERT_TRUE(StepUntil([] { return CloseUi().emptyAndNotShowing(); }, 600)) << "the farm opens with no window";
        harness->Step(10);
    }

    void TearDown() override {
        engine::Input::ResetStaticParams();
        OffscreenFarmFixture::TearDown();
    }

    void PressBack() {
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        harness->Step();
        harness->StepSeconds(1.0);
    }

    BaseUIBehaviour* TapAndWait(const engine::Component& control, const engine::Ref<BaseUIBehaviour>& window) {
        if (engine::EventSystem::Click(testsupport::CentreOf(control)) != &control.gameObject()) {
            ADD_FAILURE() << "the tap on " << control.gameObject().name() << " went elsewhere";
            return nullptr;
        }
        if (!StepUntil([&window] { return testsupport::AtRest(window.Get()); }, 600)) {
            return nullptr;
        }
        return window.Get();
    }

    BaseUIBehaviour* OpenAvatarChoice() {
        HudUIBehaviour& hud = *CloseUi().hudUI;
        if (!StepUntil([&hud] { return hud.userAvatarButton && hud.userAvatarButton->gameObject().activeInHierarchy(); },
                       600)) {
            return nullptr;
        }
        harness->Step(20);
        if (engine::EventSystem::Click(testsupport::CentreOf(*hud.userAvatarButton->button)) == nullptr) {
            return nullptr;
        }
        if (!StepUntil([] {
                ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
                return shell != nullptr && shell->mainPrefabWindow() != nullptr && testsupport::AtRest(shell->baseUI.Get());
            }, 600)) {
            return nullptr;
        }
        return ChooseAvatarUIBehaviour::Current()->baseUI.Get();
    }

    BaseUIBehaviour* OpenQuestList() { return TapAndWait(*CloseUi().hudUI->questsButton, CloseUi().questsUI); }

    // The HUD's answer to the back key with nothing open.
    BaseUIBehaviour* OpenCloseGameDialog() {
        PressBack();
        if (!CloseGameDialogUp()) {
            return nullptr;
        }
        BaseUIBehaviour* window = CloseUi().messageDialogUI->baseUI.Get();
        return StepUntil([window] { return testsupport::AtRest(window); }, 600) ? window : nullptr;
    }

    // The same dialog with a message and no second back: its only close is
    // the frame's.
    BaseUIBehaviour* OpenAPlainMessage() {
        MessageDialogUIBehaviour& dialog = *CloseUi().messageDialogUI;
        dialog.SetBase("Note", "Something happened.", "OK", std::string(), std::string(), {}, {}, {}, {}, true, {},
                       std::string(), false, 44, false, nullptr);
        CloseUi().Show(dialog.gameObject().name());
        BaseUIBehaviour* window = dialog.baseUI.Get();
        return StepUntil([window] { return testsupport::AtRest(window); }, 600) ? window : nullptr;
    }
};

const OneCloseCase kOneCloseCases[] = {
    {"TheAvatarChoice", [](OneCloseButton& t) { return t.OpenAvatarChoice(); },
     [] { return ChooseAvatarUIBehaviour::Current()->mainPrefabWindow()->GetCloseButton(); }},
    {"TheQuestList", [](OneCloseButton& t) { return t.OpenQuestList(); },
     [] { return QuestsUIBehaviour::Current()->backButton.Get(); }},
    {"TheCloseGameDialog", [](OneCloseButton& t) { return t.OpenCloseGameDialog(); },
     [] { return CloseUi().messageDialogUI->backButton2.Get(); }},
    {"AMessageWithoutItsOwnClose", [](OneCloseButton& t) { return t.OpenAPlainMessage(); },
     []() -> engine::Button* { return nullptr; }},
};

TEST_P(OneCloseButton, TheWindowDrawsOneCloseAndTheBackKeyStillClosesIt) {
    const OneCloseCase& c = GetParam();
    BaseUIBehaviour* window = c.open(*this);
    ASSERT_NE(window, nullptr) << "the window opens and comes to rest";
    harness->Step(10);
    engine::Button* frameBack = window->backButton.Get();
    ASSERT_NE(frameBack, nullptr);
    engine::Button* own = c.ownClose();
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, std::string(c.name) + ".png");

    // The frame's back button is always there for the back key.
    EXPECT_TRUE(frameBack->gameObject().activeInHierarchy());
    EXPECT_TRUE(frameBack->interactable());
    const engine::Image* backPicture = frameBack->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(backPicture, nullptr);
    const bool frameBackDrawn = frameBack->gameObject().activeInHierarchy() && backPicture->enabled() &&
                                RedIn(frame, *frameBack) > kDrawnCross;
    // Skins paint the content's closes their own way (a red square, a brown
    // tab): it counts as drawn when it is on, pictured and on top where it sits.
    const engine::Graphic* ownPicture = own != nullptr ? own->gameObject().GetComponent<engine::Graphic>() : nullptr;
    const bool ownDrawn = own != nullptr && own->gameObject().activeInHierarchy() && ownPicture != nullptr &&
                          ownPicture->enabled() &&
                          engine::EventSystem::RaycastTop(testsupport::CentreOf(*own)) == &own->gameObject();
    EXPECT_EQ((frameBackDrawn ? 1 : 0) + (ownDrawn ? 1 : 0), 1)
        << "closes drawn: the frame's " << frameBackDrawn << " (red " << RedIn(frame, *frameBack) << "), the content's "
        << ownDrawn;
    if (own != nullptr) {
        EXPECT_TRUE(ownDrawn) << "the content's own close is the one drawn";
        EXPECT_FALSE(backPicture->enabled()) << "the frame's back picture is off";
        EXPECT_LE(RedIn(frame, *frameBack), kDrawnCross / 4) << "no cross where the frame's back button sits";
        // A tap where the frame's button sits does not land on it.
        EXPECT_NE(engine::EventSystem::RaycastTop(testsupport::CentreOf(*frameBack)), &frameBack->gameObject());
    } else {
        EXPECT_TRUE(frameBackDrawn) << "without a close of its own the window keeps the frame's";
    }

    PressBack();
    EXPECT_FALSE(window->isActive()) << "one press of the back key closes the window";
    EXPECT_FALSE(CloseGameDialogUp()) << "and offers nothing else";
}

INSTANTIATE_TEST_SUITE_P(Farm, OneCloseButton, ::testing::ValuesIn(kOneCloseCases),
                         [](const ::testing::TestParamInfo<OneCloseCase>& info) { return std::string(info.param.name); });

}  // namespace
