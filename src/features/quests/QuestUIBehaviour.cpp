#include "src/features/quests/QuestUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapFortuneWheelBehaviour.h"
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
// Where Ben's greeting is due: the list does not reopen over it at this level.
constexpr int kBenGreetingLevel = 4;

void Shown(engine::Component* component, bool shown) { BuiltInLook::SetShown(component, shown); }

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void ShowByName(const BaseUIBehaviour* window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window != nullptr) {
        ui->Show(window->gameObject().name());
    }
}

// The portrait of a quest's character, at the season event's size when that
// event's character is the quest's.
void SetPortrait(engine::Image* image, const QuestEntity& quest, Vector2 defaultSize) {
    if (image == nullptr) {
        return;
    }
    const std::string npc = quest.info().npc.value_or(std::string());
    image->SetSprite(MainManagerSprites::LoadSpriteIcon("quest_icon_" + npc));
    image->SetPreserveAspect(true);
    image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    Vector2 size = defaultSize;
    const auto& event = SeasonEventManager::eventType3Data;
    if (event && event->questCharacterName == npc && event->questCharacterIconSizeQuestList.x != 0.0f &&
        event->questCharacterIconSizeQuestList.y != 0.0f) {
        size = event->questCharacterIconSizeQuestList;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(image->gameObject())) {
        rect->SetSizeDelta(size);
    }
}

}  // namespace

QuestUIBehaviour* QuestUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->questUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<QuestUIBehaviour>() : nullptr;
}

float QuestUIBehaviour::RewardFlyDelay() {
    const float delay = MainManager::settings ? MainManager::settings->quest_reward_fly_delay : kDefaultRewardFlyDelay;
    return delay < 0.0f ? kDefaultRewardFlyDelay : delay;
}

void QuestUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText) {
        BuildLook(window);
    }
}

void QuestUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& frame = QuestWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1400.0f, 820.0f});
    windowPanel = &frame;
    // The character on the left, with the way back to the list below.
    engine::Image* back = QuestWindowLook::Image(frame, "SeasonBack", {-480.0f, 60.0f}, {340.0f, 340.0f},
                                                 {0.55f, 0.75f, 0.95f, 1.0f});
    seasonEventPanelBack = &back->gameObject();
    characterImage = QuestWindowLook::Image(frame, "Portrait", {-480.0f, 60.0f}, {300.0f, 300.0f}, QuestWindowLook::kWhite);
    engine::Image* over = QuestWindowLook::Image(frame, "SeasonOver", {-480.0f, -120.0f}, {340.0f, 24.0f},
                                                 {0.35f, 0.55f, 0.85f, 1.0f});
    seasonEventPanelOver = &over->gameObject();
    engine::Button* list = QuestWindowLook::Button(frame, "QuestsButton", {-480.0f, -280.0f}, {200.0f, 120.0f},
                                                   {0.98f, 0.62f, 0.16f, 1.0f});
    questsButton = list;
    QuestWindowLook::SetIcon(QuestWindowLook::Image(list->gameObject(), "Icon", {0.0f, 0.0f}, {100.0f, 100.0f},
                                                    QuestWindowLook::kWhite),
                             "hud_quests");

    // The tasks on the right, on their own paper.
    engine::Image* description = QuestWindowLook::Image(frame, "Description", {190.0f, -40.0f}, {900.0f, 560.0f},
                                                        {0.96f, 0.88f, 0.72f, 1.0f});
    descriptionPanel = &description->gameObject();
    // The title belongs to the tasks: a complete quest shows it over its rewards instead.
    headerText = QuestWindowLook::AddText(description->gameObject(), "Title", {0.0f, 360.0f}, {900.0f, 80.0f}, 54,
                                          QuestWindowLook::kTitleInk);
    engine::GameObject* tasks = frame.CreateChild("Tasks");
    QuestWindowLook::Place(*tasks, {190.0f, -40.0f}, {QuestWindowLook::kRowSize.x, kRowPitch * kTaskRows});
    tasksPanel = tasks;
    for (int i = 0; i < kTaskRows; ++i) {
        QuestWindowLook::TaskRow(*tasks, "Task" + std::to_string(i), {0.0f, (1.0f - static_cast<float>(i)) * kRowPitch});
    }
    Divider_1 = &QuestWindowLook::Image(*tasks, "Divider1", {0.0f, kRowPitch * 0.5f}, {780.0f, 6.0f},
                                        QuestWindowLook::kDivider)->gameObject();
    Divider_2 = &QuestWindowLook::Image(*tasks, "Divider2", {0.0f, -kRowPitch * 0.5f}, {780.0f, 6.0f},
                                        QuestWindowLook::kDivider)->gameObject();

    // The rewards of a complete quest, where the tasks were.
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

void QuestUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!headerText) {
        BuildLook(window);
    }
    const engine::Ref<QuestUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        QuestUIBehaviour* w = self.Get();
        engine::RectTransform* tasks = w != nullptr && w->tasksPanel ? engine::RectTransform::Of(*w->tasksPanel) : nullptr;
        if (tasks != nullptr) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tasks);
        }
    }));
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([self] {
        if (QuestUIBehaviour* w = self.Get(); w != nullptr && w->m_QuestEntity && w->m_QuestEntity->isCompleted) {
            w->CompleteQuest();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        QuestUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        for (const auto& row : w->m_TaskElements) {
            if (QuestElementUIBehaviour* r = row.Get(); r != nullptr && r->rubyApproveBehaviour) {
                r->rubyApproveBehaviour->ResetState();
            }
        }
        Shown(w->Divider_1, false);
        Shown(w->Divider_2, false);
        // However the window closes (back button, curtain, the queue).
        w->m_IsHiding = true;
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (QuestUIBehaviour* w = self.Get()) {
            w->m_IsHiding = false;
        }
    }));
    if (engine::Button* list = questsButton.Get()) {
        m_Subscriptions.push_back(list->onClick().Subscribe([self] {
            if (QuestUIBehaviour* w = self.Get()) {
                w->QuestsButtonClick();
            }
        }));
    }
    if (engine::Button* collect = completeButton.Get()) {
        m_Subscriptions.push_back(collect->onClick().Subscribe([self] {
            if (QuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        }));
        BuiltInLook::SetText(completeButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
        collect->gameObject().SetActive(false);
    }
    m_TaskElements.clear();
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        for (QuestElementUIBehaviour* row : tasks->GetComponentsInChildren<QuestElementUIBehaviour>(true)) {
            row->questUI = self;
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

void QuestUIBehaviour::QuestsButtonClick() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    // Straight back to the list: this one close goes without its animation.
    const float duration = window->hideEffect.duration;
    window->hideEffect.duration = 0.0f;
    Hide();
    window->hideEffect.duration = duration;
    if (UIManager* ui = UIManager::Singleton()) {
        ShowByName(ui->questsUI.Get());
    }
}

void QuestUIBehaviour::questEntity(QuestsManager::QuestPtr value) {
    if (value == nullptr) {
        return;
    }
    if (const QuestsManager::QuestPtr wheel = OutmapFortuneWheelBehaviour::Info::GetQuest(); wheel == value) {
        // The wheel's quest is played at the wheel.
        MainManager* main = MainManager::Singleton();
        if (main != nullptr && main->visitingSomebody()) {
            if (UIManager* ui = UIManager::Singleton()) {
                ui->Hide(UIManager::GetTypeId("default"), [] {
                    if (MainManager* m = MainManager::Singleton()) {
                        m->CancellVisitingPlayer();
                    }
                });
            }
        } else {
            TutorialManager::ShowHelp("outmap_fortune_wheel");
        }
        return;
    }
    BaseSet(std::move(value));
    ShowByName(baseUI.Get());
}

void QuestUIBehaviour::BaseSet(QuestsManager::QuestPtr value) {
    if (value == nullptr) {
        return;
    }
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        window->ignoreScaleAnimation = false;
        window->CheckIsInitialized();
    }
    const QuestEntity& quest = *value;
    SetPortrait(characterImage.Get(), quest, m_CharacterIconSizeDefault);
    const auto& event = SeasonEventManager::eventType3Data;
    const bool seasonCharacter = event && event->questCharacterName == quest.info().npc.value_or(std::string());
    Shown(seasonEventPanelBack, seasonCharacter);
    Shown(seasonEventPanelOver, seasonCharacter);
    const std::string title = quest.info().title.value_or(std::string());
    BuiltInLook::SetText(headerText.Get(), title);
    BuiltInLook::SetText(rewardHeaderText.Get(), title);
    const bool open = !quest.isCompleted;
    const std::size_t count = quest.tasks.size();
    Shown(Divider_1, count >= 2 && open);
    Shown(Divider_2, count >= 3 && open);
    for (std::size_t i = 0; i < m_TaskElements.size(); ++i) {
        if (QuestElementUIBehaviour* row = m_TaskElements[i].Get()) {
            if (i < count) {
                row->taskEntity(value, i);
            } else {
                row->taskEntity(nullptr);
            }
        }
    }
    Shown(tasksPanel, open);
    Shown(descriptionPanel, open);
    Shown(completePanel, !open);
    if (!open) {
        if (window != nullptr) {
            window->ignoreScaleAnimation = true;
        }
        const auto& rewards = quest.info().rewards;
        for (std::size_t i = 0; i < m_RewardsElements.size(); ++i) {
            ItemCountElementUIBehaviour* slot = m_RewardsElements[i].Get();
            if (slot == nullptr) {
                continue;
            }
            if (i < rewards.size()) {
                slot->SetItem(rewards[i]);
                slot->ShowAppearAnimation();
                // The rewards shown stand in one centred row.
                const float shown = static_cast<float>(std::min(rewards.size(), m_RewardsElements.size()));
                if (engine::RectTransform* rect = engine::RectTransform::Of(slot->gameObject())) {
                    rect->SetAnchoredPosition(
                        {(static_cast<float>(i) - (shown - 1.0f) * 0.5f) * kRewardPitch, rect->anchoredPosition().y});
                }
            } else {
                slot->SetItem(std::nullopt);
            }
        }
        Shown(questsButton.Get(), false);
        if (window != nullptr) {
            Shown(window->backButton.Get(), false);
            window->showEffect.duration = RewardFlyDelay();
        }
    } else {
        if (window != nullptr) {
            window->showEffect.duration = kOpenShowDuration;
            Shown(window->backButton.Get(), true);
        }
        Shown(questsButton.Get(), true);
    }
    m_QuestEntity = std::move(value);
    if (engine::GameObject* frame = windowPanel.Get()) {
        const float scale = BuiltInLook::CanvasHeight() > kSmallCanvasHeight ? 1.0f : 0.9f;
        engine::Transform::Of(*frame)->SetLocalScale({scale, scale, scale});
    }
}

void QuestUIBehaviour::Refresh() {
    if (m_QuestEntity == nullptr) {
        return;
    }
    BaseSet(m_QuestEntity);
    if (!m_QuestEntity->isCompleted) {
        return;
    }
    const engine::Ref<QuestUIBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (QuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        },
        RewardFlyDelay()));
}

void QuestUIBehaviour::CompleteQuest() {
    const QuestsManager::QuestPtr quest = m_QuestEntity;
    if (quest == nullptr) {
        return;
    }
    if (QuestsManager::IsQuestRewarded(quest->info().id)) {
        // Nothing to pay, and a complete quest's window has no back button
        // while it collects: it closes, unless rewards are still flying.
        if (m_FlyingRewards <= 0) {
            Hide();
        }
        return;
    }
    m_LevelAtCollect = ProfileManager::level();
    WWWManager::Singleton().Complete_Quest(quest->info().id, &QuestsManager::OnGetQuestBonus);
    ProfileManager::AddItems(quest->info().rewards, 0);
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    std::vector<ItemCountElementUIBehaviour*> holding;
    for (const auto& element : m_RewardsElements) {
        if (ItemCountElementUIBehaviour* slot = element.Get(); slot != nullptr && slot->item()) {
            holding.push_back(slot);
        }
    }
    m_FlyingRewards = static_cast<int>(holding.size());
    // Rewards with no flight to wait for (no HUD, nothing to draw) count as
    // arrived; a quest with no reward to show closes at once, since its
    // window has no back button while it collects.
    int arrived = holding.empty() ? 1 : 0;
    m_FlyingRewards = std::max(m_FlyingRewards, arrived);
    const engine::Ref<QuestUIBehaviour> self(this);
    for (ItemCountElementUIBehaviour* slot : holding) {
        const MainManager::Item& item = *slot->item();
        const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
        const std::optional<HudUIBehaviour::Icon> icon = slot->icon();
        const bool flying = hud != nullptr && icon &&
                            hud->InstateMovingWithSize(*icon, count, true, false, false, 100.0f, true, [self] {
                                if (QuestUIBehaviour* w = self.Get()) {
                                    w->OnRewardArrived();
                                }
                            }) != nullptr;
        slot->gameObject().SetActive(false);
        arrived += flying ? 0 : 1;
    }
    QuestsManager::QuestRewarded(quest);
    for (int i = 0; i < arrived; ++i) {
        OnRewardArrived();
    }
}

void QuestUIBehaviour::OnRewardArrived() {
    if (m_FlyingRewards <= 0 || --m_FlyingRewards > 0) {
        return;
    }
    MainManager::block_curtain_hide = true;
    if (!m_IsHiding) {
        Hide();
    }
    const bool greeted = MainManager::myUserInfo && MainManager::myUserInfo->ben_greet;
    const int level = ProfileManager::level();
    if (level == m_LevelAtCollect && ProfileManager::xpLeft() >= 1 && (greeted || level != kBenGreetingLevel)) {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowByName(ui->questsUI.Get());
        }
    }
}

void QuestUIBehaviour::SpeedUp_Task(const std::string& id) {
    if (m_QuestEntity == nullptr) {
        return;
    }
    const engine::Ref<QuestUIBehaviour> self(this);
    WWWManager::Singleton().SpeedUp_Task(
        [self] {
            if (QuestUIBehaviour* w = self.Get()) {
                w->Refresh();
            }
        },
        m_QuestEntity->info().id, id);
}

void QuestUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    if (m_IsHiding || window == nullptr || !window->isActive()) {
        return;
    }
    m_IsHiding = true;
    window->Hide();
}
