/*
 * Shows one quest task as a row and turns its buttons into actions. Filling the row keeps a shared
 * handle to the quest plus a task index, and the icon, texts, buttons and skip price all follow
 * from that pair. Clicks read the same state back: guidance closes the owning window and then
 * starts, while a skip takes the rubies first and then lets the owner send the request. The price
 * is worked out only when the row is filled, so the row must be filled again after progress
 * changes.
 */
#include "src/features/quests/QuestElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

// The price text's width once the skip label is hidden.
constexpr float kPriceWidth = 70.0f;

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* control = button.Get()) {
        control->gameObject().SetActive(shown);
    }
}

}  // namespace

// Multiplies the price per unit by the units still missing. With instant 3, goal 10 and progress
// 4, 6 units are missing and the price is 18. With instant 5 and 300000000 missing, the product
// 1500000000 is cut to 999999999.
int QuestElementUIBehaviour::SkipPrice(std::int64_t instant, std::int64_t overallClamped, std::int64_t goal) {
    if (instant <= 0) {
        return 0;
    }
    // Progress beyond the goal counts as nothing missing, so the price never turns negative.
    const std::int64_t missing = std::max<std::int64_t>(0, goal - overallClamped);
    // Both factors are ints, so their product fits 64 bits; the cap keeps it an int.
    return static_cast<int>(std::min(instant * missing, kMaxRuby));
}

void QuestElementUIBehaviour::Initialize() {
    if (m_Wired) {
        return;
    }
    // Set before anything is subscribed. A second pass would add the same handlers again, and one
    // click would then act twice.
    m_Wired = true;
    // The handlers keep a Ref and resolve it at each click, so a click that finds no row does
    // nothing.
    const engine::Ref<QuestElementUIBehaviour> self(this);
    if (engine::Button* show = showButton.Get()) {
        m_Subscriptions.push_back(show->onClick().Subscribe([self] {
            if (QuestElementUIBehaviour* row = self.Get()) {
                row->ShowAction();
            }
        }));
        BuiltInLook::SetText(showButtonText.Get(), LocalizationManager::GetText("WINDOW_NODE_BUTTON_SHOW"));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (QuestElementUIBehaviour* row = self.Get()) {
                row->SkipAction();
            }
        });
        BuiltInLook::SetText(skipTextButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_NODE_BUTTON_SKIP"));
    }
    if (engine::Button* home = homeButton.Get()) {
        // Captures nothing, because ending a visit needs no state from the row.
        m_Subscriptions.push_back(home->onClick().Subscribe([] {
            if (UIManager* ui = UIManager::Singleton()) {
                // The visit ends once the window shown has closed.
                ui->Hide(UIManager::GetTypeId("default"), [] {
                    if (MainManager* main = MainManager::Singleton()) {
                        main->CancellVisitingPlayer();
                    }
                });
            }
        }));
        BuiltInLook::SetText(homeButtonText.Get(), LocalizationManager::GetText("TRAVEL_TO_HOME_BUTTON"));
    }
}

// The pointer leads into the quest's own task vector. It holds only until that vector is rebuilt,
// which storing a new definition in the quest does, so fetch it again for each action.
const TaskEntity* QuestElementUIBehaviour::taskEntity() const {
    if (m_Quest == nullptr || m_TaskIndex >= m_Quest->tasks.size()) {
        return nullptr;
    }
    return &m_Quest->tasks[m_TaskIndex];
}

// Resetting the price along with the quest makes ruby() report 0 for a hidden row.
void QuestElementUIBehaviour::taskEntity(std::nullptr_t) {
    m_Quest = nullptr;
    m_TaskIndex = 0;
    m_Ruby = 0;
    gameObject().SetActive(false);
}

void QuestElementUIBehaviour::taskEntity(QuestsManager::QuestPtr quest, std::size_t index) {
    // With two tasks, index 2 is already past the end and hides the row, so a row left over from a
    // longer quest shows nothing stale.
    if (quest == nullptr || index >= quest->tasks.size()) {
        taskEntity(nullptr);
        return;
    }
    // The parameter is empty after this move, so everything below reads the quest through m_Quest.
    m_Quest = std::move(quest);
    m_TaskIndex = index;
    gameObject().SetActive(true);
    TaskEntity& task = m_Quest->tasks[m_TaskIndex];
    task.info().SetImage(taskIcon.Get(), loadingImageGO.Get(), {});
    BuiltInLook::SetText(descriptionText.Get(), task.info().description.value_or(std::string()));
    BuiltInLook::SetText(progressText.Get(),
                         std::to_string(task.overallClamped()) + " / " + std::to_string(task.goal()));
    // Home takes precedence: a task that allows both shows only the home button.
    const bool home = task.canHome();
    ShowButton(showButton, task.canShow() && !home);
    ShowButton(homeButton, home);
    const bool completed = task.isCompleted();
    // A completed task costs 0 whatever its counters say, and a price of 0 hides the skip button
    // below.
    m_Ruby = completed ? 0 : SkipPrice(task.info().instant, task.overallClamped(), task.goal());
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        ShowButton(approve->button, m_Ruby > 0);
    }
    if (engine::Text* label = skipTextButtonText.Get()) {
        // The price takes the place of the label. The fitter is switched off before the width is
        // set, since it could otherwise size the text again; the height stays as it was.
        label->gameObject().SetActive(false);
        if (engine::Text* price = skipPriceButtonText.Get()) {
            if (auto* fitter = price->gameObject().GetComponent<engine::ContentSizeFitter>()) {
                fitter->SetEnabled(false);
            }
            if (engine::RectTransform* rect = engine::RectTransform::Of(price->gameObject())) {
                rect->SetSizeDelta({kPriceWidth, rect->sizeDelta().y});
            }
        }
    }
    BuiltInLook::SetText(skipPriceButtonText.Get(), std::to_string(m_Ruby));
    if (engine::GameObject* tick = completeTick.Get()) {
        tick->SetActive(completed);
    }
}

bool QuestElementUIBehaviour::HasOwner() const { return questUI || seasonEventQuestUI; }

// At most one owner sends the skip, the quest window first, so one payment leads to one request.
// CloseOwner, in contrast, closes both if both are set.
void QuestElementUIBehaviour::SendSkip(const std::string& taskId) {
    if (QuestUIBehaviour* window = questUI.Get()) {
        window->SpeedUp_Task(taskId);
    } else if (SeasonEventQuestUIBehaviour* season = seasonEventQuestUI.Get()) {
        season->SpeedUp_Task(taskId);
    }
}

void QuestElementUIBehaviour::CloseOwner() {
    if (QuestUIBehaviour* window = questUI.Get()) {
        window->Hide();
    }
    if (SeasonEventQuestUIBehaviour* season = seasonEventQuestUI.Get()) {
        season->Hide();
    }
}

void QuestElementUIBehaviour::ShowAction() {
    const TaskEntity* task = taskEntity();
    if (task == nullptr) {
        return;
    }
    // The quest stays alive while the guidance reads its task.
    const QuestsManager::QuestPtr quest = m_Quest;
    CloseOwner();
    TutorialManager::ShowHelp(*task);
}

// Charges m_Ruby, the price worked out at the last fill and the one the row displayed, rather than
// a fresh calculation.
void QuestElementUIBehaviour::SkipAction() {
    const TaskEntity* task = taskEntity();
    // Only a quest window sends the skip: a row without one takes nothing.
    if (task == nullptr || !HasOwner() || m_Ruby <= 0) {
        return;
    }
    // Payment comes before the request: when the rubies can't be taken, the method ends here and
    // no skip is sent.
    if (!ProfileManager::TryTakeItem("ruby", m_Ruby, true)) {
        // The bank's ruby tab is open now.
        CloseOwner();
        return;
    }
    SendSkip(task->info().name_id.value_or(std::string()));
    // Hidden as soon as the skip is sent, so the row doesn't offer the same step again; the next
    // fill decides whether it returns.
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        ShowButton(approve->button, false);
    }
}
