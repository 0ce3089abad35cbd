/*
 * Shows the current storybook quest with its tasks, rewards and remaining story time, and handles
 * the taps on them. Set fetches the quest, fills the window through BaseSet and opens it;
 * ShowAction then runs OnShow, which may start WaitQuestData until a newly started story's quests
 * arrive. BaseSet is the one place that stores m_QuestEntity, and it picks the tasks, rewards or
 * loading panel. Update counts the time down while m_IsShown is set and closes the window when it
 * runs out. Set and Hide keep m_IsShown and m_IsOnHide, so the handlers here close through this
 * class's Hide, not the window's own.
 */
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/features/quests/QuestsHelpers.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/outmap/storybook/StorybookQuestElementUIBehaviour.h"
#include "src/outmap/storybook/StorybookRewardRules.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

using SbQuestStory = OutmapStorybookBehaviour::StoryData;

constexpr engine::Vector2 kSbQuestPanel{1500.0f, 900.0f};
constexpr int kSbQuestTaskRows = 3;
constexpr int kSbQuestRewardSlots = 4;
constexpr float kSbQuestRowPitch = 170.0f;
constexpr float kSbQuestRewardPitch = 190.0f;
constexpr float kSbQuestPagesX = 230.0f;

void SbQuestShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

// The quest is ready to show unless a story was just started and the quest
// shown is not yet the first of its new list.
bool SbQuestReady(const QuestEntity& quest) {
    // With no story, or one whose list is empty, there is nothing to compare with and the quest
    // counts as ready. Otherwise, while waiting with a list that starts at A, quest A is ready and
    // quest B is not.
    if (!SbQuestStory::needWaitQuestList()) {
        return true;
    }
    const std::shared_ptr<SbQuestStory> story = SbQuestStory::currentStory();
    return story == nullptr || story->questList.empty() || story->questList.front() == quest.info().id;
}

}  // namespace

StorybookQuestUIBehaviour* StorybookQuestUIBehaviour::Current() {
    return WindowPart<StorybookQuestUIBehaviour>(&UIManager::storybookQuestUI);
}

void StorybookQuestUIBehaviour::Set() {
    StorybookQuestUIBehaviour* self = Current();
    if (self == nullptr) {
        return;
    }
    // Undoes the mark left by the last Hide; while it is set, Update does not react to the story's
    // time running out.
    self->m_IsOnHide = false;
    QuestPtr quest = QuestsManager::GetCurrentStorybookQuest();
    BaseUIBehaviour* window = self->baseUI ? self->baseUI.Get() : self->gameObject().GetComponent<BaseUIBehaviour>();
    if (quest == nullptr || window == nullptr || window->isActive()) {
        return;
    }
    self->m_IsShown = true;
    // Filling comes before Show, because OnShow compares m_QuestEntity with the story's list to
    // decide whether to wait.
    self->BaseSet(std::move(quest));
    if (UIManager* ui = UIManager::Singleton()) {
        const std::string name = window->gameObject().name();
        ui->RemoveWindow(name);
        ui->Show(name);
    }
}

void StorybookQuestUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // headerText stands for the whole look: once it is set, the repeated call from Initialize adds
    // no second set of parts.
    if (!headerText) {
        BuildLook(window);
    }
}

void StorybookQuestUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = StorybookLook::RibbonPanel(window, "Panel", kSbQuestPanel, titleText, 52);
    BuiltInLook::CornerClose(window, frame, kSbQuestPanel, 40.0f);

    // The story's picture on the left, its time under it, the way back to
    // the list under that.
    engine::Image* stage = BuiltInLook::Image(frame, "CharacterBack", {-500.0f, 60.0f}, {380.0f, 380.0f},
                                              StorybookLook::kWhite);
    BuiltInLook::SetIcon(stage, "storybook_list_icon_frame");
    characterImage = BuiltInLook::Image(frame, "CharacterImage", {-500.0f, 60.0f}, {300.0f, 300.0f}, StorybookLook::kWhite);
    timeText = BuiltInLook::AddText(frame, "Time", {-500.0f, -180.0f}, {420.0f, 60.0f}, 36, StorybookLook::kTimeInk);
    questsButton = BuiltInLook::LabelledButton(frame, "QuestsButton", {-500.0f, -300.0f}, {340.0f, 96.0f},
                                               {0.24f, 0.52f, 0.84f, 1.0f}, &questsButtonText, 36);

    // The quest's title and tasks on the right.
    engine::Image* paper = BuiltInLook::Image(frame, "Description", {kSbQuestPagesX, -40.0f}, {920.0f, 640.0f},
                                              BuiltInLook::kPaper);
    BuiltInLook::SetIcon(paper, "storybook_quest_paper");
    headerText = BuiltInLook::AddText(frame, "Header", {kSbQuestPagesX, 250.0f}, {880.0f, 80.0f}, 48,
                                      BuiltInLook::kTitleInk);
    engine::GameObject* tasks = frame.CreateChild("Tasks");
    BuiltInLook::Place(*tasks, {kSbQuestPagesX, -80.0f}, {860.0f, kSbQuestRowPitch * kSbQuestTaskRows});
    tasksPanel = tasks;
    for (int i = 0; i < kSbQuestTaskRows; ++i) {
        // Rows sit at 170, 0 and -170 from the centre, the first on top; being 150 high, they
        // leave gaps of 20.
        StorybookQuestElementUIBehaviour::Build(*tasks, "Task" + std::to_string(i),
                                                {0.0f, (1.0f - static_cast<float>(i)) * kSbQuestRowPitch});
    }

    // The rewards of a done quest, where the tasks were.
    engine::GameObject* complete = frame.CreateChild("Complete");
    BuiltInLook::Place(*complete, {kSbQuestPagesX, -80.0f}, {880.0f, 520.0f});
    completePanel = complete;
    for (int i = 0; i < kSbQuestRewardSlots; ++i) {
        // The slots are centred as a group: with four of them the factors run from -1.5 to 1.5,
        // which gives x of -285, -95, 95 and 285.
        BuiltInLook::ItemCountCell(*complete, "Reward" + std::to_string(i),
                                   {(static_cast<float>(i) - (kSbQuestRewardSlots - 1) * 0.5f) * kSbQuestRewardPitch, 60.0f},
                                   150.0f, 40);
    }
    completeButton = BuiltInLook::LabelledButton(*complete, "CompleteButton", {0.0f, -170.0f}, {340.0f, 96.0f},
                                                 BuiltInLook::kGreen, &completeButtonText, 38);
    // Rewards and tasks use the same area, so the rewards stay hidden until BaseSet finds a
    // completed quest.
    complete->SetActive(false);

    // While a started story's quests reload.
    engine::Image* loading = BuiltInLook::Image(frame, "LoadingPanel", {kSbQuestPagesX, -40.0f}, {600.0f, 200.0f},
                                                {0.30f, 0.19f, 0.09f, 0.85f});
    engine::Image* spinner =
        BuiltInLook::Image(loading->gameObject(), "Spinner", {-200.0f, 0.0f}, {110.0f, 110.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(spinner, "storybook_quest_loading");
    BuiltInLook::AddText(loading->gameObject(), "Text", {70.0f, 0.0f}, {380.0f, 100.0f}, 40, StorybookLook::kWhite)
        ->SetText(LocalizationManager::GetText("STORYBOOK_QUEST_WINDOW_LOADING"));
    loadingPanel = &loading->gameObject();
    loading->gameObject().SetActive(false);
    window.UpdateVisuals();
}

void StorybookQuestUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    // Everything below runs once; a repeat would double the subscriptions, and one tap would then
    // call CompleteQuest twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<StorybookQuestUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (StorybookQuestUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (StorybookQuestUIBehaviour* w = self.Get()) {
            for (const auto& row : w->m_TaskElements) {
                if (StorybookQuestElementUIBehaviour* r = row.Get(); r != nullptr && r->rubyApproveBehaviour) {
                    // Closing the window disarms a skip that waits for its second tap, so the
                    // armed state does not carry over to the next opening.
                    r->rubyApproveBehaviour->ResetState();
                }
            }
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (StorybookQuestUIBehaviour* w = self.Get()) {
                w->Hide();
            }
        }));
    }
    if (engine::Button* quests = questsButton.Get()) {
        m_Subscriptions.push_back(quests->onClick().Subscribe([self] {
            StorybookQuestUIBehaviour* w = self.Get();
            if (w == nullptr) {
                return;
            }
            // This window is told to close first; Show(true) then raises block_curtain_hide, since
            // the list follows at once.
            w->Hide();
            StorybookListUIBehaviour::Show(true);
        }));
    }
    if (engine::Button* complete = completeButton.Get()) {
        m_Subscriptions.push_back(complete->onClick().Subscribe([self] {
            if (StorybookQuestUIBehaviour* w = self.Get()) {
                w->CompleteQuest();
            }
        }));
    }
    BuiltInLook::SetText(completeButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    BuiltInLook::SetText(questsButtonText.Get(), LocalizationManager::GetText("STORYBOOK_QUEST_WINDOW_BUTTON_STORIES"));
    m_TaskElements.clear();
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        for (StorybookQuestElementUIBehaviour* row : tasks->GetComponentsInChildren<StorybookQuestElementUIBehaviour>(true)) {
            // The owner is set before the row's Initialize, because HasOwner reports false without
            // it.
            row->storybookQuestUI = self;
            row->Initialize();
            m_TaskElements.emplace_back(row);
        }
    }
    m_RewardsElements.clear();
    if (engine::GameObject* complete = completePanel.Get()) {
        // BuildLook leaves the complete panel inactive, so the search passes true to take in
        // inactive objects. Without the slots BaseSet would have nowhere to put the rewards.
        for (ItemCountElementUIBehaviour* slot : complete->GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
            m_RewardsElements.emplace_back(slot);
        }
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("outmap_storybook"));
}

void StorybookQuestUIBehaviour::BaseSet(QuestPtr value) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // Rows and slots are collected in Initialize, so it has to run before the loops below;
        // with empty lists they would fill nothing.
        window->CheckIsInitialized();
    }
    if (const std::shared_ptr<SbQuestStory> story = SbQuestStory::currentStory()) {
        if (engine::Image* picture = characterImage.Get()) {
            picture->SetSprite(MainManager::LoadSpriteIcon(story->questIcon));
            picture->SetPreserveAspect(true);
        }
    }
    if (value == nullptr) {
        BuiltInLook::SetText(headerText.Get(), "");
        SbQuestShown(tasksPanel, false);
        SbQuestShown(completePanel, false);
        SbQuestShown(loadingPanel, false);
        m_QuestEntity = nullptr;
        return;
    }
    const QuestEntity& quest = *value;
    for (std::size_t i = 0; i < m_TaskElements.size(); ++i) {
        if (StorybookQuestElementUIBehaviour* row = m_TaskElements[i].Get()) {
            // Rows past the last task get null, so they do not keep an earlier quest's task: with
            // two tasks, row 2 is cleared. Tasks beyond the number of rows are not shown.
            if (i < quest.tasks.size()) {
                row->taskEntity(value, i);
            } else {
                row->taskEntity(nullptr);
            }
        }
    }
    const bool ready = SbQuestReady(quest);
    BuiltInLook::SetText(headerText.Get(), ready ? quest.info().title.value_or(std::string()) : std::string());
    // Exactly one of the three panels is meant to show: loading while the quest is not ready,
    // otherwise rewards or tasks by isCompleted.
    SbQuestShown(tasksPanel, ready && !quest.isCompleted);
    SbQuestShown(completePanel, ready && quest.isCompleted);
    SbQuestShown(loadingPanel, !ready);
    if (quest.isCompleted) {
        const auto& rewards = quest.info().rewards;
        for (std::size_t i = 0; i < m_RewardsElements.size(); ++i) {
            ItemCountElementUIBehaviour* slot = m_RewardsElements[i].Get();
            if (slot == nullptr) {
                continue;
            }
            if (i < rewards.size()) {
                // A cell a collection sent flying shows again for the next quest.
                slot->gameObject().SetActive(true);
                slot->SetItem(rewards[i]);
            } else {
                slot->SetItem(std::nullopt);
            }
        }
    }
    // Moved last, since quest refers to the object behind value and the rows are given value
    // itself.
    m_QuestEntity = std::move(value);
}

// BaseSet takes its argument by value, so it works on its own pointer while it replaces
// m_QuestEntity.
void StorybookQuestUIBehaviour::Refresh() { BaseSet(m_QuestEntity); }

void StorybookQuestUIBehaviour::OnShow() {
    if (engine::RectTransform* tasks = tasksPanel ? engine::RectTransform::Of(*tasksPanel) : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tasks);
    }
    const std::shared_ptr<SbQuestStory> story = SbQuestStory::currentStory();
    const bool waitsBonus = story != nullptr && story->isCompletedWithoutBonus;
    if (engine::Text* time = timeText.Get()) {
        // A story completed without its bonus has no running time to show. Update returns early in
        // the same state, so it neither rewrites this text nor closes the window.
        if (waitsBonus) {
            time->SetText(" ");
        }
        time->gameObject().SetActive(!waitsBonus);
    }
    if (SbQuestStory::needWaitQuestList() && m_QuestEntity != nullptr && story != nullptr && !story->questList.empty()) {
        // An earlier wait ends before a new one may start, so at most one runs. If the held quest
        // is already first in the list, BaseSet has treated it as ready and no wait is needed.
        StopWait();
        if (story->questList.front() != m_QuestEntity->info().id) {
            m_WaitRoutine = StartRoutine(WaitQuestData());
        }
    } else {
        StopWait();
    }
}

void StorybookQuestUIBehaviour::StopWait() {
    if (m_WaitRoutine.IsValid()) {
        StopRoutine(m_WaitRoutine);
        m_WaitRoutine = {};
    }
}

engine::Routine StorybookQuestUIBehaviour::WaitQuestData() {
    while (SbQuestStory::needWaitQuestList()) {
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The held quest decides the page first, so the loading panel goes away even if no quest comes
    // back below.
    const bool done = m_QuestEntity != nullptr && m_QuestEntity->isCompleted;
    SbQuestShown(tasksPanel, !done);
    SbQuestShown(completePanel, done);
    SbQuestShown(loadingPanel, false);
    // The routine is about to end by itself; clearing the handle keeps a later StopWait from
    // trying to stop it.
    m_WaitRoutine = {};
    BaseUIBehaviour* window = baseUI.Get();
    // Hide does not stop the wait, so the window may have closed in the meantime; only an open one
    // is refilled.
    if (window != nullptr && window->isActive()) {
        if (QuestPtr quest = QuestsManager::GetCurrentStorybookQuest()) {
            BaseSet(std::move(quest));
        }
    }
}

void StorybookQuestUIBehaviour::Update() {
    if (!m_IsShown) {
        return;
    }
    const std::shared_ptr<SbQuestStory> story = SbQuestStory::currentStory();
    if (story != nullptr && story->isCompletedWithoutBonus) {
        return;
    }
    // With an end time of 1000 and a current time of 940, 60 is left. Exactly 0 already counts as
    // over.
    const double left = static_cast<double>(SbQuestStory::estTime()) - TimeManager::currentTime();
    if (left > 0.0) {
        BuiltInLook::SetText(timeText.Get(), LocalizationManager::GetText("STORYBOOK_QUEST_WINDOW_TIME_TEXT",
                                                                          MainManager::SecondsAuto2MaxNoLeadingZeroes(left)));
        return;
    }
    if (engine::Text* time = timeText.Get()) {
        time->SetText(" ");
    }
    if (!m_IsOnHide) {
        // The story ran out of time under the player's eyes.
        OutmapStorybookBehaviour::CheckShowTimeIsOverWindow();
        // Hide clears m_IsShown, so the next Update returns at the top and the time-over check is
        // not repeated every frame.
        Hide();
    }
}

void StorybookQuestUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
    // The flags change even when the window is missing or already inactive, so Update stops in
    // those cases too.
    m_IsShown = false;
    m_IsOnHide = true;
}

void StorybookQuestUIBehaviour::SpeedUp_Task(const std::string& id) {
    quests_helpers::SkipTask(*this, m_QuestEntity, id);
}

void StorybookQuestUIBehaviour::CompleteQuest() {
    // The local shared pointer keeps the quest alive through Collect, even if m_QuestEntity is
    // replaced meanwhile.
    const QuestPtr quest = m_QuestEntity;
    if (quest == nullptr || !quest->isCompleted) {
        return;
    }
    if (!StorybookRewardRules::Collect(quest)) {
        // A second tap while the window closes pays nothing again.
        Hide();
        return;
    }
    // The rewards fly only once Collect has returned true, and before the window that holds their
    // cells is told to close.
    quests_helpers::FlyRewardsToHud(m_RewardsElements);
    Hide();
}
