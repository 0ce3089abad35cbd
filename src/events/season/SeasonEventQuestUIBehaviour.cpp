#include "src/events/season/SeasonEventQuestUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;

constexpr int kTaskRows = 3;
constexpr int kRewardSlots = 4;
constexpr float kRowPitch = 170.0f;
constexpr float kRewardPitch = 190.0f;
constexpr engine::Color kSeasonBlue{0.55f, 0.75f, 0.95f, 1.0f};
constexpr engine::Color kSeasonDeep{0.35f, 0.55f, 0.85f, 1.0f};

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void Apply(const ConfigData::UIImageElementConfig& config, const engine::Ref<engine::Image>& image) {
    if (image) {
        config.Apply(image.Get());
    }
}

}  // namespace

SeasonEventQuestUIBehaviour* SeasonEventQuestUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->seasonEventQuestUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SeasonEventQuestUIBehaviour>() : nullptr;
}

void SeasonEventQuestUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText) {
        BuildLook(window);
    }
}

void SeasonEventQuestUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& frame = QuestWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1400.0f, 820.0f});
    windowPanel = &frame;
    // The season's dressing along the top: two back pictures behind four
    // over it; each takes its picture and place from the configuration.
    panelTopBackImage1 = QuestWindowLook::Image(frame, "TopBack1", {-350.0f, 420.0f}, {700.0f, 120.0f}, QuestWindowLook::kWhite);
    panelTopBackImage2 = QuestWindowLook::Image(frame, "TopBack2", {350.0f, 420.0f}, {700.0f, 120.0f}, QuestWindowLook::kWhite);
    const float overX[] = {-640.0f, -220.0f, 220.0f, 640.0f};
    engine::Ref<engine::Image>* overs[] = {&panelTopOverImage1, &panelTopOverImage2, &panelTopOverImage3,
                                           &panelTopOverImage4};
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
    // The hero on the left, on the season's back.
    seasonEventPanelBack = &QuestWindowLook::Image(frame, "SeasonBack", {-480.0f, 40.0f}, {340.0f, 340.0f}, kSeasonBlue)
                                ->gameObject();
    characterImage = QuestWindowLook::Image(frame, "Portrait", {-480.0f, 40.0f}, {300.0f, 300.0f}, QuestWindowLook::kWhite);
    seasonEventPanelOver = &QuestWindowLook::Image(frame, "SeasonOver", {-480.0f, -150.0f}, {340.0f, 24.0f}, kSeasonDeep)
                                ->gameObject();

    // The tasks on the right, on their own paper.
    engine::Image* description = QuestWindowLook::Image(frame, "Description", {190.0f, -40.0f}, {900.0f, 560.0f},
                                                        {0.93f, 0.95f, 0.99f, 1.0f});
    descriptionPanel = &description->gameObject();
    headerText = QuestWindowLook::AddText(description->gameObject(), "Title", {0.0f, 330.0f}, {900.0f, 80.0f}, 54,
                                          QuestWindowLook::kTitleInk);
    engine::GameObject* tasks = frame.CreateChild("Tasks");
    QuestWindowLook::Place(*tasks, {190.0f, -40.0f}, {QuestWindowLook::kRowSize.x, kRowPitch * kTaskRows});
    tasksPanel = tasks;
    for (int i = 0; i < kTaskRows; ++i) {
        QuestWindowLook::TaskRow(*tasks, "Task" + std::to_string(i), {0.0f, (1.0f - static_cast<float>(i)) * kRowPitch});
    }
    Divider_1 = &QuestWindowLook::Image(*tasks, "Divider1", {0.0f, kRowPitch * 0.5f}, {780.0f, 6.0f}, kSeasonDeep)
                     ->gameObject();
    Divider_2 = &QuestWindowLook::Image(*tasks, "Divider2", {0.0f, -kRowPitch * 0.5f}, {780.0f, 6.0f}, kSeasonDeep)
                     ->gameObject();

    // The rewards of a done quest, where the tasks were.
    engine::GameObject* complete = frame.CreateChild("Complete");
    QuestWindowLook::Place(*complete, {190.0f, -40.0f}, {900.0f, 560.0f});
    completePanel = complete;
    rewardHeaderText = QuestWindowLook::AddText(*complete, "RewardTitle", {0.0f, 180.0f}, {860.0f, 70.0f}, 46,
                                                QuestWindowLook::kTitleInk);
    for (int i = 0; i < kRewardSlots; ++i) {
        QuestWindowLook::RewardSlot(*complete, "Reward" + std::to_string(i),
                                    {(static_cast<float>(i) - (kRewardSlots - 1) * 0.5f) * kRewardPitch, -10.0f});
    }
    engine::Button* collect = QuestWindowLook::Button(*complete, "CompleteButton", {0.0f, -200.0f}, {320.0f, 90.0f},
                                                      QuestWindowLook::kGreen);
    completeButton = collect;
    completeButtonText = QuestWindowLook::AddText(collect->gameObject(), "Caption", {0.0f, 0.0f}, {300.0f, 80.0f}, 38,
                                                  QuestWindowLook::kWhite);
    window.UpdateVisuals();
}

void SeasonEventQuestUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!headerText) {
        BuildLook(window);
    }
    const engine::Ref<SeasonEventQuestUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        SeasonEventQuestUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        if (!w->m_IsContentInited) {
            w->InitializeContent();
        }
        if (engine::RectTransform* tasks = w->tasksPanel ? engine::RectTransform::Of(*w->tasksPanel) : nullptr) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tasks);
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (SeasonEventQuestUIBehaviour* w = self.Get()) {
            for (const auto& row : w->m_TaskElements) {
                if (QuestElementUIBehaviour* r = row.Get(); r != nullptr && r->rubyApproveBehaviour) {
                    r->rubyApproveBehaviour->ResetState();
                }
            }
        }
    }));
    if (engine::Button* collect = completeButton.Get()) {
        m_Subscriptions.push_back(collect->onClick().Subscribe([self] {
            if (SeasonEventQuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        }));
        BuiltInLook::SetText(completeButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    }
    m_TaskElements.clear();
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        for (QuestElementUIBehaviour* row : tasks->GetComponentsInChildren<QuestElementUIBehaviour>(true)) {
            row->seasonEventQuestUI = self;
            row->Initialize();
            m_TaskElements.emplace_back(row);
        }
    }
    m_RewardsElements.clear();
    if (engine::GameObject* complete = completePanel.Get()) {
        for (ItemCountElementUIBehaviour* slot : complete->GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
            m_RewardsElements.emplace_back(slot);
        }
    }
    if (engine::Image* portrait = characterImage.Get()) {
        if (const engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
            m_CharacterIconSizeDefault = rect->sizeDelta();
        }
    }
}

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
    const QuestEntity& shown = *quest;
    if (engine::Image* portrait = characterImage.Get()) {
        portrait->SetSprite(MainManagerSprites::LoadSpriteIcon("quest_icon_" + shown.info().npc.value_or(std::string())));
        portrait->SetPreserveAspect(true);
        Vector2 size = m_CharacterIconSizeDefault;
        const auto& event = SeasonEventManager::eventType3Data;
        if (event) {
            const Vector2 configured = event->questCharacterIconSizeQuestList;
            if (configured.x * configured.x + configured.y * configured.y >= 1e-10f) {
                size = configured;
            }
        }
        if (engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
            rect->SetSizeDelta(size);
        }
    }
    Shown(seasonEventPanelBack, true);
    Shown(seasonEventPanelOver, true);
    const std::string title = shown.info().title.value_or(std::string());
    BuiltInLook::SetText(headerText.Get(), title);
    BuiltInLook::SetText(rewardHeaderText.Get(), title);
    const bool open = !shown.isCompleted;
    const std::size_t count = shown.tasks.size();
    Shown(Divider_1, count >= 2 && open);
    Shown(Divider_2, count >= 3 && open);
    for (std::size_t i = 0; i < m_TaskElements.size(); ++i) {
        if (QuestElementUIBehaviour* row = m_TaskElements[i].Get()) {
            if (i < count) {
                row->taskEntity(quest, i);
            } else {
                row->taskEntity(nullptr);
            }
        }
    }
    Shown(tasksPanel, open);
    Shown(descriptionPanel, open);
    Shown(completePanel, !open);
    if (!open) {
        const auto& rewards = shown.info().rewards;
        const float placed = static_cast<float>(std::min(rewards.size(), m_RewardsElements.size()));
        for (std::size_t i = 0; i < m_RewardsElements.size(); ++i) {
            ItemCountElementUIBehaviour* slot = m_RewardsElements[i].Get();
            if (slot == nullptr) {
                continue;
            }
            if (i < rewards.size()) {
                slot->gameObject().SetActive(true);
                slot->SetItem(rewards[i]);
                // The rewards shown stand in one centred row.
                if (engine::RectTransform* rect = engine::RectTransform::Of(slot->gameObject())) {
                    rect->SetAnchoredPosition(
                        {(static_cast<float>(i) - (placed - 1.0f) * 0.5f) * kRewardPitch, rect->anchoredPosition().y});
                }
            } else {
                slot->SetItem(std::nullopt);
            }
        }
    }
    m_QuestEntity = std::move(quest);
    if (engine::GameObject* frame = windowPanel.Get()) {
        const float scale = BuiltInLook::CanvasHeight() > kSmallCanvasHeight ? 1.0f : 0.9f;
        engine::Transform::Of(*frame)->SetLocalScale({scale, scale, scale});
    }
}

void SeasonEventQuestUIBehaviour::Refresh() {
    if (m_QuestEntity != nullptr) {
        BaseSet(m_QuestEntity);
    }
}

void SeasonEventQuestUIBehaviour::InitializeContent() {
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
    if (m_QuestEntity == nullptr) {
        return;
    }
    const engine::Ref<SeasonEventQuestUIBehaviour> self(this);
    WWWManager::Singleton().SpeedUp_Task(
        [self] {
            if (SeasonEventQuestUIBehaviour* w = self.Get()) {
                w->Refresh();
            }
        },
        m_QuestEntity->info().id, taskId);
}

void SeasonEventQuestUIBehaviour::CompleteQuest() {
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
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    for (const auto& element : m_RewardsElements) {
        ItemCountElementUIBehaviour* slot = element.Get();
        if (slot == nullptr || !slot->item()) {
            continue;
        }
        const MainManager::Item& item = *slot->item();
        if (const std::optional<HudUIBehaviour::Icon> icon = slot->icon(); hud != nullptr && icon) {
            const int flying = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
            hud->InstateMovingWithSize(*icon, flying, true, false, true, 100.0f, false, {});
        }
        if (item.name_id.find("decoration") != std::string::npos) {
            StoragesManager::IncreaseInventoryItemTime(item.name_id);
        }
    }
    SeasonEventQuestManager::CompleteQuest(quest);
    Hide();
}

void SeasonEventQuestUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr && window->isActive()) {
        window->Hide();
    }
}
