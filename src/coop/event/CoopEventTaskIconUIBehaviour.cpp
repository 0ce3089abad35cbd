#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskComplexIconUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

int ServerSeconds() { return static_cast<int>(std::floor(TimeManager::currentTime())); }

bool EventRuns() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr || !map->coopEventBehaviour) {
        return false;
    }
    const auto& record = CoopEventBehaviour::data;
    return record && record->state() == CoopEventBehaviour::EventState::Active;
}

}  // namespace

bool CoopEventTaskIconUIBehaviour::ShowGoalIcon(engine::Image* image, const std::string& sprite) {
    if (image == nullptr || sprite.empty()) {
        return false;
    }
    MainManagerSprites::SpritePtr icon = MainManagerSprites::LoadSpriteIcon(sprite);
    if (!MainManagerSprites::IsRealSprite(icon)) {
        return false;
    }
    if (image->sprite() != icon) {
        image->SetSprite(std::move(icon));
        image->SetPreserveAspect(true);
        const engine::Color colour = image->color();
        image->SetColor({1.0f, 1.0f, 1.0f, colour.a});
    }
    return true;
}

void CoopEventTaskIconUIBehaviour::Initialize() {
    const engine::Ref<CoopEventTaskIconUIBehaviour> self(this);
    if (engine::Button* button = mainButton.Get()) {
        m_Click = button->onClick().Subscribe([self] {
            if (CoopEventTaskIconUIBehaviour* icon = self.Get()) icon->OnClick();
        });
    }
}

bool CoopEventTaskIconUIBehaviour::TaskShowable() const {
    return currentTask && !currentTask->isAnimatedAddPoints && !currentTask->isCanceled && EventRuns();
}

void CoopEventTaskIconUIBehaviour::Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    currentTask = task;
    subtaskCount = task ? static_cast<int>(task->subtaskList.size()) : 0;
    if (task && !task->subtaskList.empty()) {
        using Texts = CoopEventTaskComplexIconUIBehaviour;
        const auto& goals = task->subtaskList;
        ShowGoalIcon(taskImage.Get(), goals.front().spriteName);
        const bool running = task->completedTime >= 2 || task->isUnlimitedTime || task->endTime > ServerSeconds();
        if (!running) {
            BuiltInLook::SetText(progressText.Get(), LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT"));
            BuiltInLook::SetShown(markImage.Get(), false);
        } else if (goals.size() > 1) {
            long long sum = 0;
            for (const auto& goal : goals) {
                sum += Texts::PerMille(goal);
            }
            const int average = static_cast<int>(std::clamp<long long>(sum / static_cast<long long>(goals.size()), 0, 1000));
            BuiltInLook::SetText(progressText.Get(), Texts::PercentText(average));
            BuiltInLook::SetShown(markImage.Get(), average == 1000);
        } else {
            BuiltInLook::SetText(progressText.Get(), Texts::SingleProgressText(goals.front()));
            BuiltInLook::SetShown(markImage.Get(), goals.front().progress >= goals.front().count);
        }
    }
    CheckShowPanel();
}

bool CoopEventTaskIconUIBehaviour::HudShowsTaskIcons() {
    const UIManager* ui = UIManager::Singleton();
    const HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const MainManager* main = MainManager::Singleton();
    using Hide = HudUIBehaviour::ButtonsHideType;
    const bool hudAllows = hud != nullptr && hud->hudActiveBase() &&
                           (hud->buttonsHideType() == Hide::None || hud->buttonsHideType() == Hide::Production);
    const bool visiting = main != nullptr && main->visitingSomebody();
    return hudAllows && !visiting;
}

void CoopEventTaskIconUIBehaviour::CheckShowPanel() {
    const bool shown = HudShowsTaskIcons() && TaskShowable();
    if (gameObject().activeSelf() != shown) {
        gameObject().SetActive(shown);
    }
}

void CoopEventTaskIconUIBehaviour::OnClick() {
    if (!currentTask) {
        return;
    }
    const bool timeOver = !currentTask->isUnlimitedTime && ServerSeconds() >= currentTask->endTime;
    if (currentTask->completedTime > 1 || timeOver) {
        TutorialManager::ShowHelp(std::string("outmap_coop_event"));
        return;
    }
    // The first goal not yet done is the one the player is guided to.
    for (const auto& goal : currentTask->subtaskList) {
        if (goal.progress < goal.count) {
            TutorialManager::ShowHelp(goal.attachedTo, goal.attachEvent);
            return;
        }
    }
}
