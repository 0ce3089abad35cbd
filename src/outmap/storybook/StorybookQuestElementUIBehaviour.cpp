#include "src/outmap/storybook/StorybookQuestElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

constexpr engine::Vector2 kSbTaskRowSize{860.0f, 150.0f};
constexpr engine::Color kSbTaskRuby{0.86f, 0.16f, 0.30f, 1.0f};
constexpr engine::Color kSbTaskBlue{0.24f, 0.52f, 0.84f, 1.0f};

void SbTaskButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* control = button.Get()) {
        control->gameObject().SetActive(shown);
    }
}

engine::Button* SbTaskCaptionButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size, engine::Color colour, engine::Ref<engine::Text>& caption) {
    engine::Button* button = BuiltInLook::Button(parent, name, position, size, colour);
    caption = BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 10.0f}, 32,
                                   StorybookLook::kWhite);
    return button;
}

}  // namespace

StorybookQuestElementUIBehaviour& StorybookQuestElementUIBehaviour::Build(engine::GameObject& parent,
                                                                          const std::string& name,
                                                                          engine::Vector2 position) {
    const engine::Vector2 size = kSbTaskRowSize;
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* row = object->AddComponent<StorybookQuestElementUIBehaviour>();
    engine::Image* paper = BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, size, StorybookLook::kWhite);
    BuiltInLook::SetIcon(paper, "storybook_quest_task_row");
    const float iconSide = 120.0f;
    const float iconX = -size.x * 0.5f + iconSide * 0.5f + 14.0f;
    row->taskIcon = BuiltInLook::Image(*object, "Icon", {iconX, 0.0f}, {iconSide, iconSide}, StorybookLook::kWhite);
    engine::Image* loading =
        BuiltInLook::Image(*object, "Loading", {iconX, 0.0f}, {iconSide * 0.4f, iconSide * 0.4f}, BuiltInLook::kTitleInk);
    loading->gameObject().SetActive(false);
    row->loadingImageGO = &loading->gameObject();
    row->descriptionText =
        BuiltInLook::AddText(*object, "Description", {-120.0f, 30.0f}, {400.0f, 54.0f}, 34, BuiltInLook::kInk);
    row->progressText =
        BuiltInLook::AddText(*object, "Progress", {-120.0f, -30.0f}, {400.0f, 54.0f}, 34, BuiltInLook::kTitleInk);
    engine::Image* tick = BuiltInLook::Image(*object, "Tick", {iconX + iconSide * 0.38f, -iconSide * 0.32f},
                                             {50.0f, 50.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(tick, "storybook_list_complete");
    row->completeTick = &tick->gameObject();
    row->showButton = SbTaskCaptionButton(*object, "ShowButton", {170.0f, 0.0f}, {170.0f, 80.0f}, BuiltInLook::kGreen,
                                          row->showButtonText);
    row->homeButton =
        SbTaskCaptionButton(*object, "HomeButton", {170.0f, 0.0f}, {170.0f, 80.0f}, kSbTaskBlue, row->homeButtonText);
    engine::Button* skip = BuiltInLook::Button(*object, "SkipButton", {340.0f, 0.0f}, {150.0f, 96.0f}, kSbTaskRuby);
    auto* approve = skip->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = skip;
    // Brighter while armed: the next tap spends.
    engine::Image* armed = BuiltInLook::Image(skip->gameObject(), "Armed", {0.0f, 0.0f}, {150.0f, 96.0f},
                                              {1.0f, 0.45f, 0.55f, 1.0f});
    armed->gameObject().SetActive(false);
    approve->approveObject = &armed->gameObject();
    row->skipTextButtonText =
        BuiltInLook::AddText(skip->gameObject(), "Label", {0.0f, 24.0f}, {140.0f, 36.0f}, 26, StorybookLook::kWhite);
    row->skipPriceButtonText =
        BuiltInLook::AddText(skip->gameObject(), "Price", {-22.0f, 0.0f}, {90.0f, 56.0f}, 40, StorybookLook::kWhite);
    engine::Image* ruby = BuiltInLook::Image(skip->gameObject(), "Ruby", {40.0f, 0.0f}, {44.0f, 44.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    row->rubyApproveBehaviour = approve;
    return *row;
}

int StorybookQuestElementUIBehaviour::SkipPrice(std::int64_t instant, std::int64_t overall,
                                                std::int64_t overallClamped, std::int64_t goal) {
    if (overall >= goal || instant <= 0) {
        return 0;
    }
    const std::int64_t missing = std::max<std::int64_t>(0, goal - overallClamped);
    // Both factors are ints, so their product fits 64 bits; the cap keeps it an int.
    return static_cast<int>(std::min(instant * missing, kMaxRuby));
}

void StorybookQuestElementUIBehaviour::Initialize() {
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<StorybookQuestElementUIBehaviour> self(this);
    if (engine::Button* show = showButton.Get()) {
        m_Subscriptions.push_back(show->onClick().Subscribe([self] {
            if (StorybookQuestElementUIBehaviour* row = self.Get()) {
                row->ShowAction();
            }
        }));
        BuiltInLook::SetText(showButtonText.Get(), LocalizationManager::GetText("WINDOW_NODE_BUTTON_SHOW"));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (StorybookQuestElementUIBehaviour* row = self.Get()) {
                row->SkipAction();
            }
        });
        BuiltInLook::SetText(skipTextButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_NODE_BUTTON_SKIP"));
    }
    if (engine::Button* home = homeButton.Get()) {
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

const TaskEntity* StorybookQuestElementUIBehaviour::taskEntity() const {
    if (m_Quest == nullptr || m_TaskIndex >= m_Quest->tasks.size()) {
        return nullptr;
    }
    return &m_Quest->tasks[m_TaskIndex];
}

void StorybookQuestElementUIBehaviour::taskEntity(std::nullptr_t) {
    m_Quest = nullptr;
    m_TaskIndex = 0;
    m_Ruby = 0;
    gameObject().SetActive(false);
}

void StorybookQuestElementUIBehaviour::taskEntity(std::shared_ptr<QuestEntity> quest, std::size_t index) {
    if (quest == nullptr || index >= quest->tasks.size()) {
        taskEntity(nullptr);
        return;
    }
    m_Quest = std::move(quest);
    m_TaskIndex = index;
    gameObject().SetActive(true);
    TaskEntity& task = m_Quest->tasks[m_TaskIndex];
    task.info().SetImage(taskIcon.Get(), loadingImageGO.Get(), {});
    BuiltInLook::SetText(descriptionText.Get(), task.info().description.value_or(std::string()));
    BuiltInLook::SetText(progressText.Get(),
                         std::to_string(task.overallClamped()) + " / " + std::to_string(task.goal()));
    const bool home = task.canHome();
    SbTaskButtonShown(showButton, task.canShow() && !home);
    SbTaskButtonShown(homeButton, home);
    m_Ruby = SkipPrice(task.info().instant, task.overall(), task.overallClamped(), task.goal());
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        SbTaskButtonShown(approve->button, m_Ruby > 0);
    }
    BuiltInLook::SetShown(skipTextButtonText.Get(), false);
    BuiltInLook::SetText(skipPriceButtonText.Get(), std::to_string(m_Ruby));
    if (engine::GameObject* tick = completeTick.Get()) {
        tick->SetActive(task.overall() >= task.goal());
    }
}

void StorybookQuestElementUIBehaviour::ShowAction() {
    const TaskEntity* task = taskEntity();
    if (task == nullptr) {
        return;
    }
    // The quest stays alive while the guidance reads its task.
    const std::shared_ptr<QuestEntity> quest = m_Quest;
    if (StorybookQuestUIBehaviour* window = questUI.Get()) {
        window->Hide();
    }
    TutorialManager::ShowHelp(*task);
}

void StorybookQuestElementUIBehaviour::SkipAction() {
    const TaskEntity* task = taskEntity();
    StorybookQuestUIBehaviour* window = questUI.Get();
    if (task == nullptr || window == nullptr || m_Ruby <= 0) {
        return;
    }
    if (!ProfileManager::TryTakeItem("ruby", m_Ruby, true)) {
        // The bank's ruby tab is open now.
        window->Hide();
        return;
    }
    window->SpeedUp_Task(task->info().name_id.value_or(std::string()));
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        SbTaskButtonShown(approve->button, false);
    }
}
