// The animated hint on its planting tab and the hint window on its feeding
// topic, as the drawn client shows them over the farm: the shop's crop row
// beside the field the crop went to, the continue button come in, and the
// topic's pictures over its title and text. Both frames side by side make
// docs/tutorial-hint.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class TutorialHintScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    TutorialHintScreenshot() : OffscreenFarmFixture("tutorial-hint-screenshot") {}

    // The planting tab shows the shop's crop row before the first run is
    // done. The pictures are of the windows alone: the first run, which
    // stands over them with its guide, is stopped.
    void SetUp() override {
        UseAPlayerStillInTheFirstRun();
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TutorialManager::TutorialCoroutine().IsRunning(); }));
        TutorialManager::TutorialCoroutine().Stop();
        TutorialManager::HideTutorialUI();
        TutorialManager::OnEndTutorial();
        harness->Step(30);
    }

    bool AtRest(const BaseUIBehaviour& window) {
        return StepUntil([&] { return window.isActive() && !window.isInTransition(); });
    }
};

TEST_F(TutorialHintScreenshot, ThePlantingTabAndTheFeedingTopic) {
    UIManager* ui = UIManager::Singleton();
    TutorialShowUIBehaviour* show = TutorialShowUIBehaviour::Current();
    TutoriaHintUIBehaviour* hint = TutoriaHintUIBehaviour::Current();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(hint, nullptr);

    show->selectedTab(TutorialShowUIBehaviour::SelectedTab::Plant);
    ASSERT_TRUE(AtRest(*ui->tutorialShowUI));
    ASSERT_TRUE(StepUntil([&] {
        return show->continueButton->gameObject().activeInHierarchy() && !show->isTransitionRunning();
    }));
    harness->Step(3);
    const std::vector<std::uint8_t> planting = view->Capture();
    testsupport::Readability::ExpectReadable(view->frames(), "tutorial-show-plant.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "tutorial-show-plant.png", OffscreenView::kWidth,
                                             OffscreenView::kHeight, planting));
    EXPECT_GT(OffscreenView::CountInControl(planting, *show->continueButton, {96, 178, 56}, 40), 15000) << "the green continue button";
    EXPECT_GT(OffscreenView::CountInControl(planting, *show->continueButton, {255, 255, 255}, 30), 150) << "its caption";
    ASSERT_FALSE(show->m_ShopElements.empty());
    EXPECT_GT(OffscreenView::CountInControl(planting, *show->m_ShopElements.front(), {250, 235, 199}, 12), 2000) << "a card of the crop row";

    ui->tutorialShowUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !ui->tutorialShowUI->isActive(); }));
    hint->selectedTab(TutoriaHintUIBehaviour::SelectedTab::Feed);
    ASSERT_TRUE(AtRest(*ui->tutorialHintUI));
    harness->Step(3);
    const std::vector<std::uint8_t> feeding = view->Capture();
    testsupport::Readability::ExpectReadable(view->frames(), "tutorial-hint-feed.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "tutorial-hint-feed.png", OffscreenView::kWidth,
                                             OffscreenView::kHeight, feeding));
    EXPECT_GT(OffscreenView::CountInControl(feeding, *hint->closeButton, {96, 178, 56}, 40), 12000) << "the green close button";
    EXPECT_GT(OffscreenView::CountInControl(feeding, *hint->titleText, Rgb{115, 61, 20}, 40), 300) << "the title";

    // Both side by side.
    constexpr int kWidth = OffscreenView::kWidth;
    constexpr int kHeight = OffscreenView::kHeight;
    std::vector<std::uint8_t> both(static_cast<std::size_t>(kWidth) * 2 * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int half = 0; half < 2; ++half) {
            const std::vector<std::uint8_t>& from = half == 0 ? planting : feeding;
            std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(y) * kWidth * 4, kWidth * 4,
                        both.begin() + (static_cast<std::ptrdiff_t>(y) * kWidth * 2 + half * kWidth) * 4);
        }
    }
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "tutorial-hint.png", kWidth * 2, kHeight, both));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        ASSERT_TRUE(engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "tutorial-hint.png",
                                                 kWidth * 2, kHeight, both));
    }
}

}  // namespace
