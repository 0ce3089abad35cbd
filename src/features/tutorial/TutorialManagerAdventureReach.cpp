// The adventures' introduction: once the player reaches the adventures'
// level and the island list is in, Olivia and Ben tell of the islands, the
// pointer shows the HUD's compass and then the first island of the pick
// window.
#include <array>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

struct ReachText {
    const char* key;
    const char* character;
};

constexpr std::array<ReachText, 5> kReachTexts{{
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_1", "olivia_unlock_adventure"},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2", "ben_unlock_adventure"},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_3", "olivia_unlock_adventure"},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_4", "olivia_unlock_adventure"},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5", "ben_unlock_adventure"},
}};
constexpr int kReachLayout = 4;

// The tutorial window answers as any window while Olivia and Ben tell of the
// islands; the last text, which sends the player to the compass, is held by
// the lock as the rest of the farm is, and only its closes take taps.
void SetTutorialWindowExempt(bool value) {
    if (BaseUIBehaviour* window = tutorial_steps::TutorialWindowBase()) {
        window->ignoreTutorial = value;
    }
}

engine::Routine AdventureReachLevelSteps() {
    TutorialManager::SetCurrentTutorialType(TutorialManager::TutorialType::AdventureReachLevelTutorial);
    co_await engine::WaitForSeconds(0.6);
    for (std::size_t i = 0; i < kReachTexts.size(); ++i) {
        const ReachText& text = kReachTexts[i];
        SetTutorialWindowExempt(i + 1 < kReachTexts.size());
        TutorialManager::ShowTutorialUIBase(Adventures::AdventureLocalizationManager::GetLocalization(text.key),
                                            text.key, text.character, kReachLayout);
        co_await TutorialManager::WaitTutorialUIVisitorHack();
    }
    co_await engine::WaitForSeconds(0.2);

    HudUIBehaviour* hud = HudUIBehaviour::Current();
    engine::Button* compass = hud != nullptr ? hud->adventureButton.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> picker(ui != nullptr ? ui->pickAdventureUI.Get() : nullptr);
    if (compass == nullptr || !picker) {
        // No compass to tap: the next start of the farm asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowUI(engine::RectTransform::Of(compass->gameObject()), TutorialManager::Side::Top);
    // The pick window answers under the lock from now on, its rows above
    // all; a tap beside it must not close it before its first island is
    // shown.
    picker->ignoreTutorial = true;
    tutorial_steps::SetBackCurtainTakesTaps(picker, false);

    co_await tutorial_steps::WaitUntilOpen(picker);
    co_await TutorialManager::WaitBaseUIShow(picker);
    if (!picker) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    Adventures::AdventurePickUI* list = PickAdventureUIBehaviour::adventurePickUI();
    if (engine::GameObject* first = list != nullptr ? list->GetFirstElement() : nullptr) {
        TutorialManager::ShowArrowUI(engine::RectTransform::Of(*first), TutorialManager::Side::Right);
        TutorialManager::RemoveArrowGraphic(*first);
    }
    tutorial_mark::Store(&MainManager::UserInfo::adventure_reach_level_tutorial);
    TutorialManager::SetEnabledGraphic(picker->gameObject());
    // The window's own show and the give-back above handed its curtain the
    // taps again.
    tutorial_steps::SetBackCurtainTakesTaps(picker, false);
    while (picker && picker->isActive() && !picker->isHiding() && !engine::Input::GetPointerUp()) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideArrow();
    // A window left open after the lesson closes by a tap beside it again.
    if (picker && picker->isActive() && !picker->isHiding()) {
        tutorial_steps::SetBackCurtainTakesTaps(picker, true);
    }
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::AdventureReachLevelTutorial() {
    return TutorialRoutine(AdventureReachLevelSteps(), "TutorialManager::AdventureReachLevelTutorial");
}
