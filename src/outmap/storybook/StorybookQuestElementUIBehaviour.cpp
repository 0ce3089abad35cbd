/*
 * Lays out one task row of the storybook quest window and links the shared row logic to that
 * window. Build creates the parts and stores them in members inherited from
 * QuestElementUIBehaviour, but leaves storybookQuestUI empty. The quest window sets that reference
 * and then calls the row's Initialize. The overrides at the end work through it: without an owner
 * HasOwner is false, and closing or skipping does nothing.
 */
#include "src/outmap/storybook/StorybookQuestElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/quests/TaskEntity.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"

namespace {

constexpr engine::Vector2 kSbTaskRowSize{860.0f, 150.0f};
constexpr engine::Color kSbTaskRuby{0.86f, 0.16f, 0.30f, 1.0f};
constexpr engine::Color kSbTaskBlue{0.24f, 0.52f, 0.84f, 1.0f};

// The caption's box is 16 narrower and 10 lower than the button, so a 170 by 80 button gets 154 by
// 70. The text is handed back through caption, the button as the result.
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
    // Positions count from the row's centre, so the icon begins 14 in from the left edge: -430 +
    // 60 + 14 = -356.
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
    // The offsets scale with the icon's side and put the tick towards its lower right corner, at
    // about (-310, -38).
    engine::Image* tick = BuiltInLook::Image(*object, "Tick", {iconX + iconSide * 0.38f, -iconSide * 0.32f},
                                             {50.0f, 50.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(tick, "storybook_list_complete");
    row->completeTick = &tick->gameObject();
    // The show and home buttons take the same spot, so they would cover each other if both were
    // active.
    row->showButton = SbTaskCaptionButton(*object, "ShowButton", {170.0f, 0.0f}, {170.0f, 80.0f}, BuiltInLook::kGreen,
                                          row->showButtonText);
    row->homeButton =
        SbTaskCaptionButton(*object, "HomeButton", {170.0f, 0.0f}, {170.0f, 80.0f}, kSbTaskBlue, row->homeButtonText);
    // The parts must fit the row's half width of 430: the texts end at 80, the show and home
    // buttons span 85 to 255, and this one spans 265 to 415.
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
    // The window reaches the skip's two-tap state through this reference and resets it when it
    // hides.
    row->rubyApproveBehaviour = approve;
    return *row;
}

bool StorybookQuestElementUIBehaviour::HasOwner() const { return static_cast<bool>(storybookQuestUI); }

void StorybookQuestElementUIBehaviour::CloseOwner() {
    if (StorybookQuestUIBehaviour* window = storybookQuestUI.Get()) {
        window->Hide();
    }
}

void StorybookQuestElementUIBehaviour::SendSkip(const std::string& taskId) {
    if (StorybookQuestUIBehaviour* window = storybookQuestUI.Get()) {
        // Only the task's id is passed on; the window pairs it with the quest it holds.
        window->SpeedUp_Task(taskId);
    }
}
