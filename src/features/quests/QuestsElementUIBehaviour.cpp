/*
 * Drives one card of the quest list, which can be bound to one quest after another. Initialize
 * wires the taps once and records the designed scale and portrait size; OnVirtualNumberSet then
 * looks up the quest for the card's number and fills the card. Position updates grow the card by
 * its curve and report the selected one to the list window. A tap hides the list and passes the
 * bound quest to the quest window.
 */
#include "src/features/quests/QuestsElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

void QuestsElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    // The base is initialised on every call, while everything after the flag happens once;
    // otherwise a second call would subscribe the buttons twice and one tap would open the quest
    // twice.
    ScrollRectElementUIBehaviour::Initialize(list);
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The callbacks hold this reference rather than a bare pointer, and do nothing once the card
    // is gone.
    const engine::Ref<QuestsElementUIBehaviour> self(this);
    const auto open = [self] {
        if (QuestsElementUIBehaviour* card = self.Get()) {
            card->OnPointerClick();
        }
    };
    if (engine::Button* tap = button.Get()) {
        m_Subscriptions.push_back(tap->onClick().Subscribe(open));
    }
    // The claim button runs the same handler as the card itself: it opens the quest window and
    // collects nothing here.
    if (engine::Button* claim = claimButton.Get()) {
        m_Subscriptions.push_back(claim->onClick().Subscribe(open));
    }
    m_TaskElements.clear();
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        for (QuestElementUIBehaviour* row : tasks->GetComponentsInChildren<QuestElementUIBehaviour>(true)) {
            row->Initialize();
            m_TaskElements.emplace_back(row);
        }
    }
    BuiltInLook::SetText(completedText.Get(), LocalizationManager::GetText("QUESTS_WINDOW_ELEMENT_COMPLETED_TEXT"));
    BuiltInLook::SetText(claimButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    OnUpdatePosition = [self] {
        if (QuestsElementUIBehaviour* card = self.Get()) {
            card->OnUpdatePositionHandler();
        }
    };
    // Both designed values are read before the card is first bound or moved, since those steps
    // overwrite the live scale and portrait size.
    m_DefaultScale = engine::Transform::Of(gameObject())->localScale();
    if (engine::Image* portrait = characterImage.Get()) {
        if (const engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
            m_CharacterIconSizeDefault = rect->sizeDelta();
        }
    }
}

void QuestsElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const auto& shown = QuestsManager::mainScrollRectQuests;
    // The number is read after the base call and checked against the current list, as it may be
    // negative or past the end. In that case the card holds no quest: its pictures and texts stay
    // as they were, and OnPointerClick ignores taps.
    m_QuestEntity = m_RealNumber >= 0 && static_cast<std::size_t>(m_RealNumber) < shown.size()
                        ? shown[static_cast<std::size_t>(m_RealNumber)]
                        : nullptr;
    if (m_QuestEntity == nullptr) {
        return;
    }
    const QuestEntity& quest = *m_QuestEntity;
    const std::string npc = quest.info().npc.value_or(std::string());
    if (engine::Image* portrait = characterImage.Get()) {
        portrait->SetSprite(MainManagerSprites::LoadSpriteIcon("quest_icon_" + npc));
        portrait->SetPreserveAspect(true);
        portrait->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Starts from the designed size at every binding, so a size used for an earlier quest does
        // not stay on the card. The season event's size replaces it when the event names this
        // quest's character and neither side is zero.
        engine::Vector2 size = m_CharacterIconSizeDefault;
        const auto& event = SeasonEventManager::eventType3Data;
        if (event && event->questCharacterName == npc && event->questCharacterIconSizeQuestList.x != 0.0f &&
            event->questCharacterIconSizeQuestList.y != 0.0f) {
            size = event->questCharacterIconSizeQuestList;
        }
        if (engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
            rect->SetSizeDelta(size);
        }
    }
    BuiltInLook::SetText(titleText.Get(), quest.info().title.value_or(std::string()));
    const bool open = !quest.isCompleted;
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        tasks->SetActive(open);
    }
    if (engine::GameObject* done = completedPanel.Get()) {
        done->SetActive(!open);
    }
    // Rows are filled just for an open quest, as a done one has their panel hidden. Rows past the
    // last task are cleared of what they showed before.
    if (open) {
        for (std::size_t i = 0; i < m_TaskElements.size(); ++i) {
            if (QuestElementUIBehaviour* row = m_TaskElements[i].Get()) {
                if (i < quest.tasks.size()) {
                    row->taskEntity(m_QuestEntity, i);
                } else {
                    row->taskEntity(nullptr);
                }
            }
        }
    }
}

void QuestsElementUIBehaviour::OnUpdatePositionHandler() {
    // The gain is added to the recorded default, not to the current scale, so repeated updates do
    // not add up. With inc 0.08 and the default curve, k of 0 gives 0.08, 1 gives 0.04 and 2 gives
    // 0.
    const float gain = inc * animationCurve.Evaluate(k());
    engine::Transform::Of(gameObject())->SetLocalScale({m_DefaultScale.x + gain, m_DefaultScale.y + gain, m_DefaultScale.z + gain});
    if (isSelected()) {
        if (QuestsUIBehaviour* window = QuestsUIBehaviour::Current()) {
            window->number(m_RealNumber);
        }
    }
}

void QuestsElementUIBehaviour::OnPointerClick() {
    UIManager* ui = UIManager::Singleton();
    QuestUIBehaviour* questWindow = QuestUIBehaviour::Current();
    // Everything needed is checked before anything changes, so the list is not hidden when there
    // is no quest or no window to show it.
    if (ui == nullptr || questWindow == nullptr || m_QuestEntity == nullptr) {
        return;
    }
    // Has to be set before Hide is called on the list.
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* list = ui->questsUI.Get()) {
        list->Hide();
    }
    if (QuestsUIBehaviour* window = QuestsUIBehaviour::Current()) {
        // Records this card as both the previous and the current number of the list window, even
        // if another card was the selected one.
        window->m_PrevNumber = m_RealNumber;
        window->number(m_RealNumber);
    }
    questWindow->questEntity(m_QuestEntity);
}
