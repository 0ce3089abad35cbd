// The storybook's completion: the story's window, then the camera on what
// the story unlocked: a recipe gets a pointer on its building, a building
// finishes its construction.
#include <climits>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookCompleteUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {
// Named apart: the folder's sources compile in batches.
namespace storybook_tutorial {

// The story as the model holds it now: a refused reward takes the
// completion back while the window is up.
bool StillCompleted(const std::string& sid) {
    const auto& stories = OutmapStorybookBehaviour::Info::storiesDict();
    const auto found = stories.find(sid);
    return found != stories.end() && found->second != nullptr && found->second->isCompleted;
}

engine::Routine Complete(std::string sid, std::string building, std::string recipe, std::string icon,
                         std::string text) {
    TutorialManager::SetCurrentTutorialType(TutorialManager::TutorialType::StorybookCompleteTutorial);
    // The story's lesson is out of the queue, whether it runs or ends here.
    TutorialManager::isStorybookCompleteInQueue = false;
    const MainManager* main = MainManager::Singleton();
    MapObjectsManager* map = MapObjectsManager::Singleton();
    if ((main != nullptr && main->visiting != MainManager::Visiting::None) || map == nullptr || building.empty()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    engine::GameObject* found = map->FindChild(building);
    const engine::Ref<ProductionBehaviour> production(
        found != nullptr ? found->GetComponentInChildren<ProductionBehaviour>(true) : nullptr);
    if (!production) {
        TutorialManager::OnEndTutorial();
        co_return;
    }

    // The story's own window; its back button takes taps, and the lesson
    // goes on once it has closed.
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> window(ui != nullptr ? ui->storybookCompleteUI.Get() : nullptr);
    StorybookCompleteUIBehaviour* complete = StorybookCompleteUIBehaviour::Current();
    if (window && complete != nullptr) {
        complete->Set(icon, text);
        tutorial_steps::SetBackCurtainTakesTaps(window, true);
        co_await tutorial_steps::WaitUntilOpen(window);
        // The lesson's own window: the player's tap on it is what the lesson waits for.
        if (window) {
            window->ignoreTutorial = true;
            window->SetInteractable(true);
        }
        while (window && window->isActive()) {
            co_await engine::NextFrame();
        }
        if (window) {
            window->ignoreTutorial = false;
        }
    }
    if (!production || !StillCompleted(sid)) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<BaseMapObjectBehaviour>(production->baseMapObjectBehaviour()));
    if (!production || !StillCompleted(sid)) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    if (!recipe.empty()) {
        // The production window opens on the new recipe at the next tap.
        ProductionUIBehaviour::search_name_id = recipe;
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        if (TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr) {
            arrow->ShowMap(&production->gameObject(), TutorialArrowUIBehaviour::Side::Top, false, INT_MAX,
                           TutorialArrowUIBehaviour::Pointer::Arrow, 0.f);
        }
        co_await tutorial_steps::WaitPointerUp();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    production->CompleteByStorybook();
    co_await engine::WaitForSeconds(3.0);
    TutorialManager::OnEndTutorial();
}

}  // namespace storybook_tutorial
}  // namespace

TutorialRoutine TutorialManager::CompleteStorybookStory(const OutmapStorybookBehaviour::StoryData& storyData) {
    // The story is named, not held: a cold start frees the story records
    // under a lesson that waits for its window.
    return TutorialRoutine(storybook_tutorial::Complete(storyData.serverId, storyData.unlockBuilding,
                                                        storyData.unlockRecipeSname, storyData.questIcon,
                                                        storyData.completeText),
                           "TutorialManager::CompleteStorybookStory");
}
