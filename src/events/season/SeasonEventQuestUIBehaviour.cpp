/*
 * Builds the season quest window in code, opens it for a quest and collects that quest's rewards.
 * BuildLook creates the top pictures and the shared quest parts, Initialize subscribes the show,
 * hide and collect handlers, and questEntity fills the window through BaseSet before it shows it.
 * BaseSet keeps the quest in m_QuestEntity, from which Refresh, SpeedUp_Task and CompleteQuest
 * work. The top pictures stay disabled until the first show, when InitializeContent applies the
 * configured layouts.
 */
#include "src/events/season/SeasonEventQuestUIBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/features/quests/QuestsHelpers.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

// The season's own paper and dividers in the shared quest window parts.
constexpr QuestWindowParts::Look kSeasonLook{
    .portraitY = 40.0f,
    .overY = -150.0f,
    .titleY = 330.0f,
    .paper = {0.93f, 0.95f, 0.99f, 1.0f},
    .divider = {0.35f, 0.55f, 0.85f, 1.0f},
};

// A top picture takes its layout only where the configuration has one;
// without it the picture stays off as built.
void Apply(const std::optional<ConfigData::UIImageElementConfig>& layout, const engine::Ref<engine::Image>& image) {
    if (layout && image) {
        layout->Apply(image.Get());
    }
}

}  // namespace

SeasonEventQuestUIBehaviour* SeasonEventQuestUIBehaviour::Current() {
    return WindowPart<SeasonEventQuestUIBehaviour>(&UIManager::seasonEventQuestUI);
}

void SeasonEventQuestUIBehaviour::PreInitialize(BaseUIBehaviour& window) { PrepareParts(window); }

void SeasonEventQuestUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = BuildFrame(window);
    // The season's dressing along the top: two back pictures behind four
    // over it; each takes its picture and place from the configuration.
    panelTopBackImage1 = QuestWindowLook::Image(frame, "TopBack1", {-350.0f, 420.0f}, {700.0f, 120.0f}, QuestWindowLook::kWhite);
    panelTopBackImage2 = QuestWindowLook::Image(frame, "TopBack2", {350.0f, 420.0f}, {700.0f, 120.0f}, QuestWindowLook::kWhite);
    const float overX[] = {-640.0f, -220.0f, 220.0f, 640.0f};
    engine::Ref<engine::Image>* overs[] = {&panelTopOverImage1, &panelTopOverImage2, &panelTopOverImage3,
                                           &panelTopOverImage4};
    // overX and overs run in parallel: index 0 puts TopOver1 at x -640 and stores it in
    // panelTopOverImage1, index 3 puts TopOver4 at 640. Another picture needs an entry in both
    // arrays, a higher bound here and a place in the list below.
    for (int i = 0; i < 4; ++i) {
        *overs[i] = QuestWindowLook::Image(frame, "TopOver" + std::to_string(i + 1), {overX[i], 430.0f},
                                           {120.0f, 120.0f}, QuestWindowLook::kWhite);
    }
    for (const engine::Ref<engine::Image>* picture :
         {&panelTopBackImage1, &panelTopBackImage2, &panelTopOverImage1, &panelTopOverImage2, &panelTopOverImage3,
          &panelTopOverImage4}) {
        // Nothing shows until a layout gives it a picture.
        (*picture)->SetEnabled(false);
        (*picture)->SetRaycastTarget(false);
    }
    // The hero on the left, on the season's back; the tasks on the right.
    BuildHero(frame, kSeasonLook);
    BuildPages(frame, kSeasonLook);
    window.UpdateVisuals();
}

void SeasonEventQuestUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Everything below runs only when WireOnce returns true. Subscribing a second time would make
    // one tap call CompleteQuest twice.
    if (!WireOnce(window)) {
        return;
    }
    // The handlers hold this reference instead of a raw this, and resolve it on each call, so one
    // that fires after the component is gone does nothing.
    const engine::Ref<SeasonEventQuestUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        SeasonEventQuestUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        if (!w->m_IsContentInited) {
            w->InitializeContent();
        }
        w->RebuildTaskLayout();
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (SeasonEventQuestUIBehaviour* w = self.Get()) {
            w->ResetTaskApprovals();
        }
    }));
    if (engine::Button* collect = completeButton.Get()) {
        m_Subscriptions.push_back(collect->onClick().Subscribe([self] {
            if (SeasonEventQuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        }));
    }
    FindParts();
    // This links just the rows present in m_TaskElements at this moment; a row added later does
    // not get its reference to the window here.
    for (const auto& row : m_TaskElements) {
        row->seasonEventQuestUI = self;
    }
}

// The fill comes before the show, so the ShowAction handler already works on the new quest.
// BaseSet also looks up baseUI when it is still empty, which the show below depends on. A null
// quest neither changes nor opens the window.
void SeasonEventQuestUIBehaviour::questEntity(QuestPtr quest) {
    if (quest == nullptr) {
        return;
    }
    BaseSet(std::move(quest));
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

// Fills the window without opening it, which lets Refresh reuse it on whatever is shown. A null
// quest leaves the present one in place.
void SeasonEventQuestUIBehaviour::BaseSet(QuestPtr quest) {
    if (quest == nullptr) {
        return;
    }
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    engine::Vector2 size = m_CharacterIconSizeDefault;
    if (const auto& event = SeasonEventManager::eventType3Data) {
        const engine::Vector2 configured = event->questCharacterIconSizeQuestList;
        // The squared length is compared, so a size of (0, 0) gives 0 and keeps the default, while
        // (120, 120) gives 28800 and replaces it.
        if (configured.x * configured.x + configured.y * configured.y >= 1e-10f) {
            size = configured;
        }
    }
    ShowPortrait(*quest, size);
    for (const engine::Ref<engine::GameObject>* dressing : {&seasonEventPanelBack, &seasonEventPanelOver}) {
        if (engine::GameObject* shown = dressing->Get()) {
            shown->SetActive(true);
        }
    }
    ShowPages(quest);
    // The move comes after ShowPortrait and ShowPages because it empties the parameter they read.
    m_QuestEntity = std::move(quest);
    ScaleToCanvas();
}

void SeasonEventQuestUIBehaviour::Refresh() {
    if (m_QuestEntity != nullptr) {
        BaseSet(m_QuestEntity);
    }
}

void SeasonEventQuestUIBehaviour::InitializeContent() {
    // Set before the configuration is looked up, so the show handler makes this attempt once, even
    // when there is no type-3 configuration.
    m_IsContentInited = true;
    const auto& event = SeasonEventManager::eventType3Data;
    if (!event) {
        return;
    }
    Apply(event->windowTopBackImageConfig1, panelTopBackImage1);
    Apply(event->windowTopBackImageConfig2, panelTopBackImage2);
    Apply(event->windowTopOverImageConfig1, panelTopOverImage1);
    Apply(event->windowTopOverImageConfig2, panelTopOverImage2);
    Apply(event->windowTopOverImageConfig3, panelTopOverImage3);
    Apply(event->windowTopOverImageConfig4, panelTopOverImage4);
}

void SeasonEventQuestUIBehaviour::SpeedUp_Task(const std::string& taskId) {
    quests_helpers::SkipTask(*this, m_QuestEntity, taskId);
}

void SeasonEventQuestUIBehaviour::CompleteQuest() {
    // The local copy keeps one and the same quest for the whole method, whatever the calls below
    // do to m_QuestEntity.
    const QuestPtr quest = m_QuestEntity;
    if (quest == nullptr || !quest->isCompleted) {
        return;
    }
    const int id = quest->info().id;
    if (QuestsManager::IsQuestRewarded(id)) {
        // A second tap while the window closes pays nothing again.
        Hide();
        return;
    }
    // The reward shows at once; a refusal takes the quest back into the
    // chain and the re-synchronisation replaces the holdings shown.
    WWWManager::Singleton().Complete_Quest(id, &SeasonEventQuestManager::OnGetQuestBonus,
                                           [id] { SeasonEventQuestManager::OnGetQuestBonusRefused(id); });
    ProfileManager::AddItems(quest->info().rewards, 0);
    quests_helpers::FlyRewardsToHud(m_RewardsElements);
    // The slots are read before the quest is completed and the window hides, while they still hold
    // this quest's rewards. The name test matches "decoration" anywhere in name_id, and each
    // matching slot makes its own call.
    for (const auto& element : m_RewardsElements) {
        const ItemCountElementUIBehaviour* slot = element.Get();
        if (slot != nullptr && slot->item() &&
            slot->item()->name_id.find("decoration") != std::string::npos) {
            StoragesManager::IncreaseInventoryItemTime(slot->item()->name_id);
        }
    }
    SeasonEventQuestManager::CompleteQuest(quest);
    Hide();
}

// An inactive window or an unset baseUI is ignored, so both paths of CompleteQuest can call this
// without checking first.
void SeasonEventQuestUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr && window->isActive()) {
        window->Hide();
    }
}
