/*
 * Runs the quest window from filling it to collecting the reward and closing. A quest is first
 * laid out by BaseSet, then shown, and the end of the show starts the collection if the quest is
 * complete. Collecting pays the rewards, sends icons flying to the HUD and counts their arrivals;
 * the last one closes the window and may reopen the quest list. The hiding flag, shared by the
 * window's events and Hide, keeps a close from being started twice.
 */
#include "src/features/quests/QuestUIBehaviour.h"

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
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/features/quests/QuestsHelpers.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Where Ben's greeting is due: the list does not reopen over it at this level.
constexpr int kBenGreetingLevel = 4;

void Shown(engine::Component* component, bool shown) { BuiltInLook::SetShown(component, shown); }

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Windows are opened through the UI manager by the name of their game object, so renaming that
// object changes what is asked for.
void ShowByName(const BaseUIBehaviour* window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window != nullptr) {
        ui->Show(window->gameObject().name());
    }
}

}  // namespace

QuestUIBehaviour* QuestUIBehaviour::Current() { return WindowPart<QuestUIBehaviour>(&UIManager::questUI); }

// Only a negative setting falls back: -1 gives 0.5 seconds, while 0 is kept and means no wait.
float QuestUIBehaviour::RewardFlyDelay() {
    const float delay = MainManager::settings ? MainManager::settings->quest_reward_fly_delay : kDefaultRewardFlyDelay;
    return delay < 0.0f ? kDefaultRewardFlyDelay : delay;
}

void QuestUIBehaviour::PreInitialize(BaseUIBehaviour& window) { PrepareParts(window); }

void QuestUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = BuildFrame(window);
    // The character on the left, with the way back to the list below, and
    // the tasks on the right.
    const Look look;
    BuildHero(frame, look);
    engine::Button* list = QuestWindowLook::Button(frame, "QuestsButton", {-480.0f, -280.0f}, {200.0f, 120.0f},
                                                   {0.98f, 0.62f, 0.16f, 1.0f});
    // Kept as a member because Initialize subscribes to it and BaseSet hides it while a reward is
    // collected.
    questsButton = list;
    QuestWindowLook::SetIcon(QuestWindowLook::Image(list->gameObject(), "Icon", {0.0f, 0.0f}, {100.0f, 100.0f},
                                                    QuestWindowLook::kWhite),
                             "hud_quests");
    BuildPages(frame, look);
    window.UpdateVisuals();
}

// When WireOnce refuses, nothing below runs, so the window's events are not subscribed a second
// time.
void QuestUIBehaviour::Initialize(BaseUIBehaviour& window) {
    if (!WireOnce(window)) {
        return;
    }
    const engine::Ref<QuestUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (QuestUIBehaviour* w = self.Get()) {
            w->RebuildTaskLayout();
        }
    }));
    // Collection waits for the end of the show. BaseSet gives a complete quest a show duration of
    // RewardFlyDelay, so that setting is also the pause before the rewards leave.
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
        w->ResetTaskApprovals();
        Shown(w->Divider_1, false);
        Shown(w->Divider_2, false);
        // However the window closes (back button, curtain, the queue).
        w->m_IsHiding = true;
    }));
    // Clearing the flag once the close has ended lets Hide work again at the next opening.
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
        // Starts hidden, since a complete quest is collected without a click, by the show callback
        // or by Refresh.
        collect->gameObject().SetActive(false);
    }
    // The rows must be found before they can be given their owner. A row without one ignores its
    // skip, so this link is what makes paid skips possible here.
    FindParts();
    for (const auto& row : m_TaskElements) {
        row->questUI = self;
    }
}

void QuestUIBehaviour::QuestsButtonClick() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    // Straight back to the list: this one close goes without its animation.
    const float duration = window->hideEffect.duration;
    // The duration is zero only during the call to Hide and is put back right after it, so later
    // closes keep their animation.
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
    // The wheel's quest is played at the wheel. It is known by the record the
    // wheel holds: asking the wheel to offer it again would stamp the player's
    // record, and a quest past its time would no longer be recognised.
    if (value == OutmapFortuneWheelBehaviour::info().quest) {
        // During a visit the guidance isn't started: the window shown is closed and then the visit
        // is ended. Only at home does the click lead on to the wheel.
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
    // Filled before it is shown, because the show uses the duration set here and its callback
    // reads the quest stored here.
    BaseSet(std::move(value));
    ShowByName(baseUI.Get());
}

// Lays out the quest without opening the window, so it serves both a first opening and a refresh
// of a window already on screen.
void QuestUIBehaviour::BaseSet(QuestsManager::QuestPtr value) {
    if (value == nullptr) {
        return;
    }
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        // An earlier complete quest may have left this true, so it is cleared before the state of
        // the new quest is known.
        window->ignoreScaleAnimation = false;
        window->CheckIsInitialized();
    }
    const QuestEntity& quest = *value;
    const std::string npc = quest.info().npc.value_or(std::string());
    const auto& event = SeasonEventManager::eventType3Data;
    const bool seasonCharacter = event && event->questCharacterName == npc;
    // The portrait at the season event's size when that event's character is the quest's.
    engine::Vector2 size = m_CharacterIconSizeDefault;
    // Both sides must be set: a configured size of 120 by 0 is ignored and the default stays.
    if (seasonCharacter && event->questCharacterIconSizeQuestList.x != 0.0f &&
        event->questCharacterIconSizeQuestList.y != 0.0f) {
        size = event->questCharacterIconSizeQuestList;
    }
    ShowPortrait(quest, size);
    Shown(seasonEventPanelBack, seasonCharacter);
    Shown(seasonEventPanelOver, seasonCharacter);
    ShowPages(value);
    // A complete quest leaves no way out by button while its reward is collected. The open branch
    // has to undo each of these changes, because the same window is reused for the next quest.
    if (quest.isCompleted) {
        if (window != nullptr) {
            window->ignoreScaleAnimation = true;
        }
        for (const auto& cell : m_RewardsElements) {
            if (ItemCountElementUIBehaviour* slot = cell.Get(); slot != nullptr && slot->item()) {
                slot->ShowAppearAnimation();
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
    // Stored last. `quest` refers to the object, not to the pointer, so the move doesn't disturb
    // it; the quest shown before is released here.
    m_QuestEntity = std::move(value);
    ScaleToCanvas();
}

// Meant for a window already open, where no show callback will follow, so a complete quest needs
// its own delayed call to be collected.
void QuestUIBehaviour::Refresh() {
    if (m_QuestEntity == nullptr) {
        return;
    }
    BaseSet(m_QuestEntity);
    if (!m_QuestEntity->isCompleted) {
        return;
    }
    const engine::Ref<QuestUIBehaviour> self(this);
    // The quest is looked up when the delay ends, not now. If it has been rewarded by then,
    // CompleteQuest pays nothing.
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (QuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        },
        RewardFlyDelay()));
}

void QuestUIBehaviour::CompleteQuest() {
    // A handle of its own keeps this quest alive and the same to the end of the method, even if
    // the window is given another meanwhile.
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
    // Taken before the items are added, because an experience reward may raise the level and
    // OnRewardArrived compares against this value.
    m_LevelAtCollect = ProfileManager::level();
    // The items are added right after the request is made; the server's reply goes to
    // OnGetQuestBonus.
    WWWManager::Singleton().Complete_Quest(quest->info().id, &QuestsManager::OnGetQuestBonus);
    ProfileManager::AddItems(quest->info().rewards, 0);
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    // The slots are gathered first so that the full count stands before the first flight begins;
    // an arrival finding a count of 0 would be ignored.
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
    // With three filled slots, one of them without an icon, the count is 3 and `arrived` ends at
    // 1. The loop below brings the count to 2, and the two flights finish it. With no slots both
    // values are 1, and the single call below closes the window.
    m_FlyingRewards = std::max(m_FlyingRewards, arrived);
    const engine::Ref<QuestUIBehaviour> self(this);
    for (ItemCountElementUIBehaviour* slot : holding) {
        const MainManager::Item& item = *slot->item();
        // Only items of the top panel pass their amount to the flight; others pass 0.
        const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
        const std::optional<HudUIBehaviour::Icon> icon = slot->icon();
        const bool flying = hud != nullptr && icon &&
                            hud->InstateMovingWithSize(*icon, count, true, false, false, 100.0f, true, [self] {
                                if (QuestUIBehaviour* w = self.Get()) {
                                    w->OnRewardArrived();
                                }
                            }) != nullptr;
        // Hidden whether or not its icon took off, so a reward already paid doesn't stay on the
        // panel.
        slot->gameObject().SetActive(false);
        arrived += flying ? 0 : 1;
    }
    // Recorded before the arrivals below are counted, since the last of them can close the window
    // and open the list.
    QuestsManager::QuestRewarded(quest);
    for (int i = 0; i < arrived; ++i) {
        OnRewardArrived();
    }
}

void QuestUIBehaviour::OnRewardArrived() {
    // Calls arriving at a count of 0 are ignored, so the closing steps run once per collection:
    // from 2, the first call leaves 1 and returns, and the second goes on.
    if (m_FlyingRewards <= 0 || --m_FlyingRewards > 0) {
        return;
    }
    MainManager::block_curtain_hide = true;
    if (!m_IsHiding) {
        Hide();
    }
    // The list returns only if the level didn't change, xpLeft is at least 1 and no greeting is
    // due. Going from 3 to 4 keeps it closed; so does staying at 4 without the greeting done,
    // while staying at 5 with xpLeft of 1 opens it.
    const bool greeted = MainManager::myUserInfo && MainManager::myUserInfo->ben_greet;
    const int level = ProfileManager::level();
    if (level == m_LevelAtCollect && ProfileManager::xpLeft() >= 1 && (greeted || level != kBenGreetingLevel)) {
        if (UIManager* ui = UIManager::Singleton()) {
            ShowByName(ui->questsUI.Get());
        }
    }
}

// A row calls this after taking the rubies, so nothing is charged here.
void QuestUIBehaviour::SpeedUp_Task(const std::string& id) {
    quests_helpers::SkipTask(*this, m_QuestEntity, id);
}

void QuestUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    // An inactive window is left alone without setting the flag; no hide callback would come to
    // clear it, and later closes would be refused.
    if (m_IsHiding || window == nullptr || !window->isActive()) {
        return;
    }
    // Set before the call, so a Hide made from within the closing itself returns at once.
    m_IsHiding = true;
    window->Hide();
}
