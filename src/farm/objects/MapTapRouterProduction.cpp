// A tap on a production building: a building under construction is brought
// closer, selected for its progress bubble and finished once its time is
// over; a hill building is built through its unlock window; a built one
// collects or opens its production window.
#include <string>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookUnlockinfo.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using FarmObjectHelpers::kFlyingFontSize;
using FarmObjectHelpers::kUnlockDelay;

// The message goes to the building's unlock-info window when it has one,
// else it flies up from the building.
void Tell(const MapTapContext& context, const std::string& name_id, const std::string& message) {
    UIManager* ui = UIManager::Singleton();
    UnlockInfoUIBehaviour* window = ui != nullptr ? ui->unlockInfoUI.Get() : nullptr;
    if (UnlockInfoUIBehaviour::Data* entry = UnlockInfoUIBehaviour::FindData(name_id); entry != nullptr && window) {
        window->Set(*entry, message, {}, true);
        ui->Show(window->gameObject().name());
        return;
    }
    engine::GameObject* object = context.mapObject ? &context.mapObject->gameObject() : context.hit.Get();
    if (object != nullptr) {
        MapObjectsManager::InstateFlyingWithOffset(message, *object, kFlyingFontSize, {});
    }
}

// A hill building is gated like a feature: its outer-map unlocks first,
// then the level; the unlock window builds it.
void HillClick(const MapTapContext& context, ProductionBehaviour& production, const std::string& name_id) {
    const auto requirement = MainManager::OutmapUnlockInfo(name_id);
    if (!requirement) {
        return;
    }
    const std::vector<MapObjectsManager::MapId> locked = MapObjectsManager::NeedUnlock(requirement->unlocks);
    if (!locked.empty()) {
        const std::string feature =
            LocalizationManager::GetText(MapObjectsManager::GetOutmapNameId(locked.front()).value_or(""));
        Tell(context, name_id, LocalizationManager::GetText("MAP_OBJECT_FLYUP_UNLOCK", feature));
        return;
    }
    if (ProfileManager::level() < requirement->lvl) {
        Tell(context, name_id, LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", requirement->lvl));
        return;
    }
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->unlockUI.Get() : nullptr;
    UnlockUIBehaviour* unlock = window != nullptr ? window->gameObject().GetComponent<UnlockUIBehaviour>() : nullptr;
    if (unlock == nullptr || unlock->isActive()) {
        return;
    }
    const engine::Ref<HudUIBehaviour> hud = context.hud;
    const engine::Ref<ProductionBehaviour> building(&production);
    unlock->Set(
        *requirement,
        [hud, building](bool /*bought*/) {
            if (HudUIBehaviour* host = hud.Get()) {
                host->StartRoutine(MainManager::DelayedInvoke(
                    [building] {
                        if (ProductionBehaviour* target = building.Get(); target != nullptr && !target->isCompleted()) {
                            target->CompleteByRuby();
                        }
                    },
                    kUnlockDelay));
            }
        },
        {}, LocalizationManager::GetTextByNameId(name_id, false), "",
        LocalizationManager::GetText("CONSTRUCTION_WINDOW_BUTTON_CONSTRUCT"));
    ui->Show(window->gameObject().name());
}

// A storybook building is built by its story: while the story that unlocks
// it runs, the tap points to the storybook; otherwise its unlock animation
// plays first (when there is one) and then points there.
void StorybookClick(const std::string& name_id) {
    using Story = OutmapStorybookBehaviour::StoryData;
    const std::shared_ptr<const Story> story = Story::currentStory();
    if (story && story->isActive && !story->isCompleted && story->unlockBuilding == name_id &&
        story->unlockRecipeIndex == 1 && TimeManager::currentTime() < static_cast<double>(Story::estTime())) {
        TutorialManager::ShowHelp(std::string(MainManager::NAME_ID_STORYBOOK));
        return;
    }
    const bool shown = StorybookUnlockinfo::Set(name_id, [name_id] {
        StorybookListUIBehaviour::searchStoryName = name_id;
        TutorialManager::ShowHelp(std::string(MainManager::NAME_ID_STORYBOOK));
    });
    UIManager* ui = UIManager::Singleton();
    if (shown && ui != nullptr && ui->storybookUnlockinfo) {
        ui->Show(ui->storybookUnlockinfo->gameObject().name());
    }
}

}  // namespace

void MapTapRouter::ProductionClick(MapTapContext& context) {
    engine::GameObject* root = context.root.Get();
    ProductionBehaviour* production = root != nullptr ? root->GetComponentInChildren<ProductionBehaviour>(true) : nullptr;
    if (production != nullptr && !production->isCompleted()) {
        BringCloser(context, 1.f);
    }
    engine::GameObject* hit = context.hit.Get();
    if (hit == nullptr || hit->childCount() == 0) {
        return;
    }
    if (production == nullptr || production->isCompleted()) {
        ProductionCollectOrOpen(context);
        return;
    }
    const std::string name_id = context.name_id.value_or("");
    if (!production->HasLockedStage()) {
        // Under construction: its bubble offers the speed-up; a construction
        // whose time is over completes at once.
        ProductionBuildProgressUIBehaviour::SetSelected(production);
        if (TimeManager::currentTime() >= production->buildCompletedTime()) {
            production->CompleteByRuby();
        }
        return;
    }
    if (OutmapStorybookBehaviour::Info::IsStorybookProduction(name_id)) {
        StorybookClick(name_id);
        return;
    }
    if (production->IsHill()) {
        HillClick(context, *production, name_id);
    }
}

void MapTapRouter::ProductionCollectOrOpen(MapTapContext& context) {
    engine::GameObject* root = context.root.Get();
    BaseProductionBehaviour* queue = root != nullptr ? root->GetComponentInChildren<BaseProductionBehaviour>(true) : nullptr;
    engine::GameObject* hit = context.hit.Get();
    if (queue == nullptr || hit == nullptr) {
        return;
    }
    // The product in view: on the tapped object's first child, else among its siblings.
    const ProductBehaviour* inView = hit->GetChild(0) != nullptr ? hit->GetChild(0)->GetComponent<ProductBehaviour>() : nullptr;
    if (inView == nullptr && hit->parent() != nullptr) {
        for (engine::GameObject* sibling : hit->parent()->children()) {
            if ((inView = sibling->GetComponent<ProductBehaviour>()) != nullptr) {
                break;
            }
        }
    }
    // Taps alternate: one collects quietly (or opens the window when nothing
    // was ready), the next on a ready product collects with its texts.
    if (inView != nullptr && inView->isProduced() && queue->isFirstClick) {
        queue->isFirstClick = false;
        queue->TryCollect(-1, true, -1, false, 0, 0);
        return;
    }
    queue->isFirstClick = true;
    if (!queue->TryCollectNoText()) {
        const engine::Ref<BaseProductionBehaviour> building(queue);
        // The storages are read again first, so the window shows what is held.
        StoragesManager::UpdateData(
            [building] {
                ProductionUIBehaviour* window = ProductionUIBehaviour::Registered();
                if (BaseProductionBehaviour* tapped = building.Get(); tapped != nullptr && window != nullptr) {
                    window->baseProductionBehaviour(tapped);
                }
            },
            false);
    }
}
