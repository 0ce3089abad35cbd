/*
 * Shows one story as a list row and acts on taps according to that story's state. The list hands a
 * row its position through OnVirtualNumberSet, which passes the matching story to storyData; that
 * derives the state with ListState, stores it in the shared story and sets the row's parts from
 * it. Update then counts the time down and runs storyData again once the time is over.
 * OnElementClick branches on the stored state, so the state must be refreshed whenever something
 * it depends on changes while the row is visible.
 */
#include "src/outmap/storybook/StorybookListElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using SbStory = OutmapStorybookBehaviour::StoryData;

constexpr int kSbRisingFontSize = 42;
constexpr float kSbRisingTime = 1.5f;
// The land zones' map ids follow this one, by zone index.
constexpr MapObjectsManager::MapId kSbTerritoryMapIdBase = 301;
// A row gets the darker tint when its story is locked by level or land, completed or without a
// state; the other states use full white.
constexpr engine::Color kSbRowNormal{0.80f, 0.78f, 0.74f, 1.0f};
constexpr engine::Color kSbRowSelected{1.0f, 1.0f, 1.0f, 1.0f};

// Only the tap's debug log uses these names. The return after the switch covers a value outside
// the enum.
const char* SbStateName(SbStory::State state) {
    switch (state) {
        case SbStory::State::None: return "None";
        case SbStory::State::BlockByLevel: return "BlockByLevel";
        case SbStory::State::Block: return "Block";
        case SbStory::State::FirstInactive: return "FirstInactive";
        case SbStory::State::Inactive: return "Inactive";
        case SbStory::State::Active: return "Active";
        case SbStory::State::CompletedWaitBonus: return "CompletedWaitBonus";
        case SbStory::State::Completed: return "Completed";
    }
    return "None";
}

void SbShown(engine::Component* part, bool shown) { BuiltInLook::SetShown(part, shown); }

// Moves the text vertically and keeps its x, so the column set in Build is preserved.
void SbAnchoredY(engine::Text* text, float y) {
    if (text == nullptr) {
        return;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject())) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    }
}

}  // namespace

// Positions are derived from the paper's size around its centre. For a 900 by 150 row the paper is
// 876 by 136, the icon side is 112 and iconX is -438 + 56 + 24 = -358. textX is then -358 + 56 +
// 24 + 260 = -18, where 260 is half the text's width, so the text begins 24 to the right of the
// icon area.
engine::GameObject* StorybookListElementUIBehaviour::Build(engine::GameObject& parent, engine::Vector2 size) {
    engine::GameObject* object = parent.CreateChild("StoryRow");
    // The list places its rows from its content's top left corner.
    BuiltInLook::Place(*object, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = object->AddComponent<StorybookListElementUIBehaviour>();
    const engine::Vector2 paperSize{size.x - 24.0f, size.y - 14.0f};
    engine::Image* paper = BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, paperSize, kSbRowSelected);
    BuiltInLook::SetIcon(paper, "storybook_list_row");
    paper->SetPreserveAspect(false);
    row->targetUI = BuiltInLook::ColourStates(paper->gameObject(), *paper, kSbRowNormal, kSbRowSelected);
    const float iconSide = paperSize.y - 24.0f;
    const float iconX = -paperSize.x * 0.5f + iconSide * 0.5f + 24.0f;
    engine::Image* frame = BuiltInLook::Image(*object, "IconFrame", {iconX, 0.0f}, {iconSide + 12.0f, iconSide + 12.0f},
                                              StorybookLook::kWhite);
    BuiltInLook::SetIcon(frame, "storybook_list_icon_frame");
    row->storyImage = BuiltInLook::Image(*object, "StoryImage", {iconX, 0.0f}, {iconSide - 10.0f, iconSide - 10.0f},
                                         StorybookLook::kWhite);
    const float textX = iconX + iconSide * 0.5f + 24.0f + 260.0f;
    row->storyTitleText = BuiltInLook::AddText(*object, "Title", {textX, 5.0f}, {520.0f, 70.0f}, 40, BuiltInLook::kTitleInk);
    row->storyUnlockText =
        BuiltInLook::AddText(*object, "UnlockText", {textX, -30.0f}, {520.0f, 48.0f}, 28, BuiltInLook::kInk);
    row->timeText = BuiltInLook::AddText(*object, "Time", {paperSize.x * 0.5f - 130.0f, 0.0f}, {220.0f, 60.0f}, 34,
                                         StorybookLook::kTimeInk);
    engine::Image* tick = BuiltInLook::Image(*object, "CompleteImage", {paperSize.x * 0.5f - 90.0f, 0.0f},
                                             {96.0f, 96.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(tick, "storybook_list_complete");
    row->completeImage = &tick->gameObject();
    // The whole row takes the tap; a level-locked row shows its lock over it.
    engine::Button* button =
        BuiltInLook::Button(*object, "StoryButton", {0.0f, 0.0f}, paperSize, {1.0f, 1.0f, 1.0f, 0.0f});
    // This button is fully transparent: it is there to take taps, while the paper image gives the
    // row its look.
    row->storyButton = button;
    engine::Button* block =
        BuiltInLook::Button(*object, "BlockButton", {0.0f, 0.0f}, paperSize, {0.25f, 0.18f, 0.10f, 0.35f});
    engine::Image* lock = BuiltInLook::Image(block->gameObject(), "Lock", {paperSize.x * 0.5f - 90.0f, 0.0f},
                                             {84.0f, 96.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(lock, "storybook_list_lock");
    row->blockButton = block;
    // Hidden until storyData meets a story in BlockByLevel, the one state that shows it.
    block->gameObject().SetActive(false);
    return object;
}

StorybookListUIBehaviour* StorybookListElementUIBehaviour::List() const { return StorybookListUIBehaviour::Current(); }

// Both buttons lead to OnElementClick, so a tap on the lock overlay still reaches the branch that
// tells which level is needed. The base call runs every time, but the subscriptions are made once.
void StorybookListElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<StorybookListElementUIBehaviour> self(this);
    for (const engine::Ref<engine::Button>* button : {&storyButton, &blockButton}) {
        if (engine::Button* control = button->Get()) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self] {
                if (StorybookListElementUIBehaviour* row = self.Get()) {
                    row->OnElementClick();
                }
            }));
        }
    }
}

// realNumber, not the virtual number, indexes the list's stories. When it is out of range or there
// is no list window, the row keeps the story it had.
void StorybookListElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {
    StorybookListUIBehaviour* list = List();
    if (list == nullptr || realNumber() < 0 ||
        realNumber() >= static_cast<int>(list->mainScrollRectStoryList.size())) {
        return;
    }
    storyData(list->mainScrollRectStoryList[static_cast<std::size_t>(realNumber())]);
}

// The order of the tests sets the priority: completion wins over everything, then a pending bonus,
// then the level, then the land. A story that waits for its bonus therefore stays reachable even
// if its level or land test would fail.
SbStory::State StorybookListElementUIBehaviour::ListState(const Story& story) {
    if (story.isCompleted) {
        return Story::State::Completed;
    }
    if (story.isCompletedWithoutBonus) {
        return Story::State::CompletedWaitBonus;
    }
    if (ProfileManager::level() < story.unlockLevel) {
        return Story::State::BlockByLevel;
    }
    // With lastCompletedIndex at 2, the story with index 3 is the next in line.
    const bool nextInLine = story.storyIndex == Story::lastCompletedIndex() + 1;
    // A territoryId below 1 means the story needs no land. Otherwise the id is added to the base,
    // so territory 4 is looked up as map id 305. Only the next story in line reports the land as
    // its obstacle; later ones report Inactive, because an earlier story holds them back first.
    if (story.territoryId >= 1 &&
        !MapObjectsManager::IsUnlocked(kSbTerritoryMapIdBase + static_cast<MapObjectsManager::MapId>(story.territoryId))) {
        return nextInLine ? Story::State::Block : Story::State::Inactive;
    }
    const std::shared_ptr<Story> current = Story::currentStory();
    // The current story is compared by address, so it must be the same object the list holds, not
    // an equal copy. Once its time has run out it falls back to FirstInactive, which lets a tap
    // start it again.
    if (nextInLine || (current.get() == &story && !story.isCompleted)) {
        return story.isActive && TimeManager::currentTime() < static_cast<double>(Story::estTime())
                   ? Story::State::Active
                   : Story::State::FirstInactive;
    }
    return Story::State::Inactive;
}

// The state is written into the story itself, so whoever else holds the same story sees the new
// value too.
void StorybookListElementUIBehaviour::UpdateState() {
    if (m_StoryData != nullptr) {
        m_StoryData->nodeState = ListState(*m_StoryData);
    }
}

// Rows can be given one story after another, so the lock and the second line are hidden first and
// shown again only by the states that need them. A null story clears the row's data but leaves its
// visuals as they were.
void StorybookListElementUIBehaviour::storyData(std::shared_ptr<Story> story) {
    m_StoryData = std::move(story);
    if (m_StoryData == nullptr) {
        return;
    }
    Story& shown = *m_StoryData;
    if (engine::Image* image = storyImage.Get()) {
        image->SetSprite(MainManager::LoadSpriteIcon(shown.questIcon));
        image->SetPreserveAspect(true);
    }
    BuiltInLook::SetText(storyTitleText.Get(), shown.storyTitle);
    SbShown(blockButton.Get(), false);
    SbShown(storyUnlockText.Get(), false);
    UpdateState();
    const Story::State state = shown.nodeState;
    SbShown(timeText.Get(), state == Story::State::Active);
    if (engine::GameObject* tick = completeImage.Get()) {
        tick->SetActive(state == Story::State::Completed);
    }
    // A completed story takes no taps; OnElementClick also ignores that state.
    if (engine::Button* button = storyButton.Get()) {
        button->SetInteractable(state != Story::State::Completed);
    }
    // Selected is the starting value, so FirstInactive, Inactive, Active and CompletedWaitBonus
    // keep the bright look without setting it themselves.
    TargetUIBehaviour::State look = TargetUIBehaviour::State::Selected;
    switch (state) {
        case Story::State::BlockByLevel:
            look = TargetUIBehaviour::State::Normal;
            SbShown(blockButton.Get(), true);
            break;
        case Story::State::Block:
            look = TargetUIBehaviour::State::Normal;
            BuiltInLook::SetText(storyUnlockText.Get(), shown.unlockNeedTextTerritory);
            SbShown(storyUnlockText.Get(), true);
            break;
        case Story::State::FirstInactive:
            BuiltInLook::SetText(storyUnlockText.Get(),
                                 LocalizationManager::GetText("STORYBOOK_LIST_WINDOW_NODE_DESC_START"));
            SbShown(storyUnlockText.Get(), true);
            break;
        case Story::State::Completed:
        case Story::State::None:
            look = TargetUIBehaviour::State::Normal;
            break;
        default:
            break;
    }
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->SetState(look);
    }
    // Places the texts at once as if the title had one line; the delayed OnUpdatePosition below
    // corrects this when the title wraps.
    Layout(false, false);
    // The title's lines are known once the text has been laid out.
    const engine::Ref<StorybookListElementUIBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (StorybookListElementUIBehaviour* row = self.Get()) {
                row->OnUpdatePosition();
            }
        },
        2));
}

// Without a visible second line the title sits alone at 5. With one, a single-line title goes to
// 35 and the second line to -30; a wrapped title, once measured, goes to 25 and the second line to
// -40 to make room. The second line's visibility must be settled before this runs.
void StorybookListElementUIBehaviour::Layout(bool longTitle, bool afterFit) {
    engine::Text* second = storyUnlockText.Get();
    const bool hasSecond = second != nullptr && second->gameObject().activeSelf();
    if (!hasSecond) {
        SbAnchoredY(storyTitleText.Get(), 5.0f);
        return;
    }
    SbAnchoredY(storyTitleText.Get(), longTitle ? (afterFit ? 25.0f : 30.0f) : 35.0f);
    SbAnchoredY(second, longTitle ? -40.0f : -30.0f);
}

// Reads the line count from the text's generated layout, so calling it before that layout exists
// would treat a long title as a short one.
void StorybookListElementUIBehaviour::OnUpdatePosition() {
    engine::Text* title = storyTitleText.Get();
    const bool longTitle = title != nullptr && title->cachedTextGenerator().lines.size() > 1;
    Layout(longTitle, true);
}

// The end time belongs to the current story and is shared by all rows, so the Active check keeps
// the other rows from showing its countdown. With an end of 1000 and a clock at 990, the formatter
// receives 10.
void StorybookListElementUIBehaviour::Update() {
    if (m_StoryData == nullptr) {
        return;
    }
    const double now = TimeManager::currentTime();
    const int end = Story::estTime();
    if (static_cast<double>(end) > now) {
        if (m_StoryData->nodeState == Story::State::Active) {
            BuiltInLook::SetText(timeText.Get(),
                                 LocalizationManager::GetText("STORYBOOK_LIST_WINDOW_NODE_TIME_TEXT",
                                                              MainManager::SecondsAuto2MaxNoLeadingZeroes(
                                                                  static_cast<double>(end) - now)));
        }
        return;
    }
    // A non-empty time text shows that this row was counting down. Clearing it before the refresh
    // makes the refresh happen once rather than on each later frame.
    engine::Text* time = timeText.Get();
    if (time != nullptr && !time->text().empty()) {
        // The story's time ran out under the player's eyes: the row shows its new state.
        time->SetText(std::string());
        storyData(m_StoryData);
    }
}

void StorybookListElementUIBehaviour::OnElementClick() {
    if (m_StoryData == nullptr) {
        return;
    }
    // A local owner keeps the story alive through the calls below, even if one of them gives the
    // row a different story.
    const std::shared_ptr<Story> story = m_StoryData;
    engine::Log::Debug(std::string("OnElementClick=") + SbStateName(story->nodeState));
    if (AudioManager* audio = AudioManager::Singleton(); audio != nullptr && audio->isInitialized()) {
        audio->Play("ui_click");
    }
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    StorybookListUIBehaviour* list = List();
    switch (story->nodeState) {
        case Story::State::BlockByLevel:
            if (hud != nullptr) {
                hud->InstateFlyingWithOffset(story->unlockNeedText, &gameObject(), kSbRisingFontSize, kSbRisingTime);
            }
            break;
        case Story::State::Block:
            if (list != nullptr) {
                list->Hide();
            }
            // The help name uses the id plus one, so territoryId 4 opens the help for
            // "territory_5". The list is hidden first so that it does not cover the help.
            TutorialManager::ShowHelp("territory_" + std::to_string(story->territoryId + 1), "open");
            break;
        case Story::State::FirstInactive:
            // The list stays open while the start request is under way; OnGetData closes it when
            // the quests are there. The callback is static, so it does not depend on this row
            // still existing.
            story->StartStory(&StorybookListElementUIBehaviour::OnGetData);
            break;
        case Story::State::Inactive:
            if (hud != nullptr) {
                hud->InstateFlyingWithOffset(LocalizationManager::GetText("STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_STORY"),
                                             &gameObject(), kSbRisingFontSize, kSbRisingTime);
            }
            break;
        case Story::State::Active:
        case Story::State::CompletedWaitBonus:
            if (list != nullptr) {
                list->Hide();
            }
            StorybookQuestUIBehaviour::Set();
            break;
        case Story::State::None:
        case Story::State::Completed:
            break;
    }
}

// The list is looked up anew because time has passed since the tap. If there is none, the quest
// window is still opened.
void StorybookListElementUIBehaviour::OnGetData() {
    if (StorybookListUIBehaviour* list = StorybookListUIBehaviour::Current()) {
        list->Hide();
    }
    StorybookQuestUIBehaviour::Set();
}
