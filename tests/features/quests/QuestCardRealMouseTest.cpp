// The quest list opened with the X server's real mouse on the farm the
// client opens against the stand-in: a click on the HUD's quest button shows
// the list, and a click on its first card's portrait opens that quest's
// window, also while a tutorial's pointer stands at the card (the first
// run's last step), which makes everything drawn on the card take taps.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/RealMouseFarmFixture.h"

namespace {

constexpr int kQuestWidth = 1280;
constexpr int kQuestHeight = 720;

class QuestCardRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    QuestCardRealMouse() : RealMouseFarmFixture("quest-card-real-mouse", kQuestWidth, kQuestHeight) {}

    static engine::Vector2 Middle(const engine::GameObject& object) {
        const engine::RectTransform* rect = engine::RectTransform::Of(const_cast<engine::GameObject&>(object));
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    static bool AtRest(const BaseUIBehaviour* window) {
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
};

class QuestCardClick : public QuestCardRealMouse, public ::testing::WithParamInterface<bool> {};

TEST_P(QuestCardClick, AClickOnTheFirstCardsPortraitOpensItsQuest) {
    harness->Step(3);
    UIManager& ui = *UIManager::Singleton();
    HudUIBehaviour* hud = ui.hudUI.Get();
    ASSERT_TRUE(hud != nullptr && hud->questsButton);
    ASSERT_TRUE(ClickAt(Middle(hud->questsButton->gameObject())));
    ASSERT_TRUE(Until([&] { return AtRest(ui.questsUI.Get()); })) << "the quest button shows the list";
    QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
    ASSERT_TRUE(list != nullptr && list->mainScrollRect);
    ASSERT_TRUE(Until([&] { return list->mainScrollRect->isIdle(); }));
    harness->Step(5);
    auto* first = dynamic_cast<QuestsElementUIBehaviour*>(list->mainScrollRect->GetElementByRealNumber(0));
    ASSERT_TRUE(first != nullptr && first->characterImage);
    if (GetParam()) {
        TutorialManager::ShowArrowUI(engine::RectTransform::Of(first->gameObject()));
    }
    ASSERT_TRUE(ClickAt(Middle(first->characterImage->gameObject())));
    EXPECT_TRUE(Until([&] { return AtRest(ui.questUI.Get()); })) << "the card opens its quest";
    TutorialManager::HideArrow();
}

INSTANTIATE_TEST_SUITE_P(Pointer, QuestCardClick, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AtTheCard" : "None"; });

}  // namespace
