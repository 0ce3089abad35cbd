// Feature tutorials that introduce a feature the first time the player meets
// it on the farm. Each is one routine the engine runs through its start gate
// with the controls locked; each stores its mark in the user record at its
// end, sends the record without waiting for the answer, and gives the
// controls back through OnEndTutorial.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Type = TutorialManager::TutorialType;

constexpr const char* kAnimalStatueText = "TUTORIAL_ANIMAL_STATUE_WINDOW_DESC";
constexpr const char* kAnimalStatueCharacter = "olivia";


engine::Routine AnimalStatueSteps(engine::Ref<BaseAnimalBehaviour> animal) {
    TutorialManager::SetCurrentTutorialType(Type::AnimalStatueTutorial);
    if (BaseAnimalBehaviour* target = animal.Get()) {
        co_await TutorialManager::WaitCamera(
            engine::Ref<engine::Transform>(engine::Transform::Of(target->gameObject())));
    }
    TutorialManager::ShowTutorialUI(kAnimalStatueText, kAnimalStatueCharacter, 0);
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    TutorialManager::HideTutorialUI();
    if (BaseAnimalBehaviour* target = animal.Get()) {
        TutorialManager::ShowArrowMap(&target->gameObject(), TutorialManager::Side::Top, false, 0.f, true);
    }
    // Only this statue's exchange ends it: the pointer and the lock leave
    // every other statue deaf meanwhile. The exchange is heard as it begins,
    // since an animal without a fade goes in that same frame.
    bool exchanged = animal && animal->isOnRemoveStatue;
    engine::Subscription exchange;
    if (animal) {
        exchange = animal->OnRemoveStatue.Subscribe([&exchanged] { exchanged = true; });
    }
    while (animal && !exchanged) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideArrow();
    // An animal gone without its exchange (taken into the inventory) has
    // taught nothing: no mark, so a later start of the farm shows it again.
    if (exchanged) {
        tutorial_mark::Store(&MainManager::UserInfo::animal_statue_tutorial);
    }
    TutorialManager::OnEndTutorial();
}

// The avatar choice: Ben points at the player's picture on the HUD until
// its window has opened.
engine::Routine AvatarSteps() {
    TutorialManager::SetCurrentTutorialType(Type::AvatarTutorial);
    co_await engine::WaitForSeconds(0.6);

    TutorialManager::ShowTutorialUI("TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_TEXT", "ben", 0);
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    co_await engine::WaitForSeconds(0.2);

    HudUIBehaviour* hud = HudUIBehaviour::Current();
    AvatarChangeIconUIBehaviour* button = hud != nullptr ? hud->userAvatarButton.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> avatarUI(ui != nullptr ? ui->chooseAvatarUI.Get() : nullptr);
    if (button == nullptr || !avatarUI) {
        // No picture to tap on this HUD: a later level-up asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowUI(engine::RectTransform::Of(button->gameObject()), TutorialManager::Side::Bottom,
                                 TutorialManager::Pointer::Arrow);

    co_await tutorial_steps::WaitUntilOpen(avatarUI);
    co_await TutorialManager::WaitBaseUIShow(avatarUI);
    if (avatarUI) {
        // The lock dimmed the window's parts while it came in.
        avatarUI->UpdateVisuals();
    }
    TutorialManager::HideTutorialUI();
    if (avatarUI) {
        tutorial_mark::Store(&MainManager::UserInfo::avatar_tutorial);
    }
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::AvatarTutorial() { return TutorialRoutine(AvatarSteps(), "TutorialManager::AvatarTutorial"); }

TutorialRoutine TutorialManager::AnimalStatueTutorial(BaseAnimalBehaviour& animal) {
    return TutorialRoutine(AnimalStatueSteps(engine::Ref<BaseAnimalBehaviour>(&animal)),
                           "TutorialManager::AnimalStatueTutorial");
}
