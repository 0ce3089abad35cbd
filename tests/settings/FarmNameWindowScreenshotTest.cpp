// The farm-name window over a new player's farm, drawn off-screen: the
// world's panel and button pictures, the field with its placeholder while
// empty and the typed name after, every label a text of the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerAssets.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/NewPlayerFarmFixture.h"
#include "tests/support/OffscreenView.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class FarmNameWindowScreenshot : public testsupport::NewPlayerFarmFixture {
protected:
    FarmNameWindowScreenshot() : NewPlayerFarmFixture("farm-name-screenshot") {}

    void SetUp() override {
        OffscreenView::PrepareEngine();
        OpenTheNewPlayersFarm();
        if (HasFatalFailure()) {
            return;
        }
        // The new player's farm starts with the airship's lesson, which holds
        // the controls; the window is drawn here without it.
        TutorialManager::ResetTutorialsWhenError();
        view = std::make_unique<OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        NewPlayerFarmFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }


    std::unique_ptr<OffscreenView> view;
};

TEST_F(FarmNameWindowScreenshot, TheWindowAsksForANameAndShowsTheTypedOne) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(StepUntil([] { return MainManagerAssets::IsAllBundlesLoaded(); }));
    BaseUIBehaviour* window = ui->farmNameUIBehaviour.Get();
    ASSERT_NE(window, nullptr);
    FarmNameUIBehaviour* farmName = window->gameObject().GetComponent<FarmNameUIBehaviour>();
    ASSERT_NE(farmName, nullptr);
    ASSERT_TRUE(ui->Show(window->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    harness->Step(3);

    // Empty: the placeholder in pale ink, OK drawn faint.
    const std::vector<std::uint8_t> empty = view->Capture();
    const engine::Text* placeholder = farmName->inputField->gameObject().FindChild("Placeholder")->GetComponent<engine::Text>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text(), "Your farm's name");
    EXPECT_FALSE(farmName->button->IsInteractable());
    EXPECT_LT(OffscreenView::CountInControl(empty, *farmName->button, {100, 190, 60}, 20), 1000) << "OK is drawn faint while unusable";

    // A name typed through the field. The new player's first run holds the
    // controls; the window's own parts take taps as in its farm-name step.
    TutorialManager::SetEnabledGraphic(window->gameObject());
    // The tap goes once the field is what a touch there finds: a window the
    // start-up's late answers bring up over it would take it instead.
    const engine::Vector2 fieldAt = testsupport::CentreOf(*farmName->inputField);
    const auto onTop = [&] { return engine::EventSystem::RaycastTop(fieldAt); };
    ASSERT_TRUE(StepUntil([&] {
        for (const engine::GameObject* o = onTop(); o != nullptr; o = o->parent()) {
            if (o == &farmName->inputField->gameObject()) {
                return true;
            }
        }
        return false;
    })) << (onTop() != nullptr ? onTop()->name() : std::string("nothing")) << " is over the field";
    engine::EventSystem::Click(fieldAt);
    ASSERT_TRUE(farmName->inputField->isFocused());
    farmName->inputField->Append("Sunny Side");
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "farm-name.png");
    EXPECT_TRUE(farmName->button->IsInteractable());
    EXPECT_FALSE(placeholder->gameObject().activeSelf());

    for (const engine::Text* text : window->gameObject().GetComponentsInChildren<engine::Text>()) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_FALSE(text->text().empty());
        EXPECT_EQ(text->text().find("FARM_NAME_"), std::string::npos);
        EXPECT_EQ(text->text().find("NOTIFICATION_WINDOW"), std::string::npos);
    }
    // Drawn: the parchment, the field's pale face with the name's ink on
    // it, the green OK under its caption, the title's ink.
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb p) { return p.Near({250, 236, 200}, 8); }), 100000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *farmName->inputField, {255, 250, 237}, 6), 20000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *farmName->inputField, {77, 48, 23}, 40), 300) << "the typed name";
    EXPECT_GT(OffscreenView::CountInControl(frame, *farmName->button, {100, 190, 60}, 20), 3000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *farmName->titleText, {115, 61, 20}, 40), 800);
}

}  // namespace
