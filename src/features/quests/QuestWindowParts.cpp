/*
 * Builds, finds and fills the portrait, task page and reward page that the quest windows share.
 * PrepareParts comes first: it has the window's BuildLook create the parts when they are absent.
 * FindParts then collects the rows and cells under the two pages into lists, and ShowPages and
 * ShowPortrait fill them from a quest. The order matters, because ShowPages goes through those
 * lists and FindParts has to read the portrait's designed size before ShowPortrait changes it.
 */
#include "src/features/quests/QuestWindowParts.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

// Named apart from the windows' own helpers, which share a unity build with these.
namespace {

constexpr int kPartsTaskRows = 3;
constexpr int kPartsRewardSlots = 4;
// A 150 high task row plus a gap of 20.
constexpr float kPartsRowPitch = 170.0f;
// A 170 wide reward slot plus a gap of 20.
constexpr float kPartsRewardPitch = 190.0f;
constexpr engine::Color kPartsSeasonBlue{0.55f, 0.75f, 0.95f, 1.0f};
constexpr engine::Color kPartsSeasonDeep{0.35f, 0.55f, 0.85f, 1.0f};

// Skips a part whose reference is empty, so a look may leave out dividers or panels.
void PartShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

}  // namespace

// The title marks whether a look exists. A BuildLook that left headerText unset would be run again
// on the next call and create a second set of parts; BuildPages sets it.
void QuestWindowParts::PrepareParts(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText) {
        BuildLook(window);
    }
}

// The window is remembered again on every call, even when the result is false. The flag is set
// before returning, so a caller that gets true has to finish its wiring then; it will not be told
// to again.
bool QuestWindowParts::WireOnce(BaseUIBehaviour& window) {
    PrepareParts(window);
    if (m_Wired) {
        return false;
    }
    m_Wired = true;
    return true;
}

engine::GameObject& QuestWindowParts::BuildFrame(BaseUIBehaviour& window) {
    // Without a body object the panel goes straight under the window's own object. Keeping it in
    // windowPanel is what lets ScaleToCanvas find it later.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& frame =
        QuestWindowLook::Panel(body != nullptr ? *body : window.gameObject(), "Panel", {0.0f, 0.0f}, {1400.0f, 820.0f});
    windowPanel = &frame;
    return frame;
}

// The three images share x -480 and are created from back to front. The 300 wide portrait leaves a
// 20 unit rim of the 340 wide back on each side. With the default Look the back ends at y 60 - 170
// = -110, and the 24 high strip at -120 covers that lower edge.
void QuestWindowParts::BuildHero(engine::GameObject& frame, const Look& look) {
    seasonEventPanelBack =
        &QuestWindowLook::Image(frame, "SeasonBack", {-480.0f, look.portraitY}, {340.0f, 340.0f}, kPartsSeasonBlue)
             ->gameObject();
    characterImage =
        QuestWindowLook::Image(frame, "Portrait", {-480.0f, look.portraitY}, {300.0f, 300.0f}, QuestWindowLook::kWhite);
    seasonEventPanelOver =
        &QuestWindowLook::Image(frame, "SeasonOver", {-480.0f, look.overY}, {340.0f, 24.0f}, kPartsSeasonDeep)->gameObject();
}

void QuestWindowParts::BuildPages(engine::GameObject& frame, const Look& look) {
    // The tasks on the right, on their own paper; the title belongs to them,
    // a done quest shows it over its rewards instead.
    engine::Image* description =
        QuestWindowLook::Image(frame, "Description", {190.0f, -40.0f}, {900.0f, 560.0f}, look.paper);
    // The task rows are siblings of this paper, not children of it, so hiding one does not hide
    // the other and ShowPages switches both.
    descriptionPanel = &description->gameObject();
    headerText = QuestWindowLook::AddText(description->gameObject(), "Title", {0.0f, look.titleY}, {900.0f, 80.0f}, 54,
                                          QuestWindowLook::kTitleInk);
    engine::GameObject* tasks = frame.CreateChild("Tasks");
    QuestWindowLook::Place(*tasks, {190.0f, -40.0f}, {QuestWindowLook::kRowSize.x, kPartsRowPitch * kPartsTaskRows});
    tasksPanel = tasks;
    // The rows stand at y 170, 0 and -170, so the first task is on top. FindParts picks them up
    // from the tasks panel, which is why the returned references can be dropped.
    for (int i = 0; i < kPartsTaskRows; ++i) {
        QuestWindowLook::TaskRow(*tasks, "Task" + std::to_string(i), {0.0f, (1.0f - static_cast<float>(i)) * kPartsRowPitch});
    }
    // Half a pitch puts a divider in the middle of the gap between two rows: the top row ends at
    // 170 - 75 = 95, the next begins at 75, and the divider lies at 85.
    Divider_1 =
        &QuestWindowLook::Image(*tasks, "Divider1", {0.0f, kPartsRowPitch * 0.5f}, {780.0f, 6.0f}, look.divider)->gameObject();
    Divider_2 =
        &QuestWindowLook::Image(*tasks, "Divider2", {0.0f, -kPartsRowPitch * 0.5f}, {780.0f, 6.0f}, look.divider)->gameObject();

    // The rewards of a done quest, where the tasks were.
    engine::GameObject* complete = frame.CreateChild("Complete");
    QuestWindowLook::Place(*complete, {190.0f, -40.0f}, {900.0f, 560.0f});
    completePanel = complete;
    rewardHeaderText = QuestWindowLook::AddText(*complete, "RewardTitle", {0.0f, 180.0f}, {860.0f, 70.0f}, 46,
                                                QuestWindowLook::kTitleInk);
    // Centres the four slots: (i - 1.5) * 190 gives x -285, -95, 95 and 285. These are starting
    // places; ShowPages moves the slots to suit the number of rewards.
    for (int i = 0; i < kPartsRewardSlots; ++i) {
        QuestWindowLook::RewardSlot(*complete, "Reward" + std::to_string(i),
                                    {(static_cast<float>(i) - (kPartsRewardSlots - 1) * 0.5f) * kPartsRewardPitch, -10.0f});
    }
    engine::Button* collect = QuestWindowLook::Button(*complete, "CompleteButton", {0.0f, -200.0f}, {320.0f, 90.0f},
                                                      QuestWindowLook::kGreen);
    completeButton = collect;
    completeButtonText = QuestWindowLook::AddText(collect->gameObject(), "Caption", {0.0f, 0.0f}, {300.0f, 80.0f}, 38,
                                                  QuestWindowLook::kWhite);
}

// Needs the parts to exist, so it belongs after PrepareParts; an empty panel reference simply
// leaves its list empty. Both lists are cleared first, so a repeated call does not add a row or
// cell twice. Their order is the one the child search returns, and ShowPages pairs the element at
// index i with task or reward i.
void QuestWindowParts::FindParts() {
    BuiltInLook::SetText(completeButtonText.Get(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    m_TaskElements.clear();
    if (engine::GameObject* tasks = tasksPanel.Get()) {
        for (QuestElementUIBehaviour* row : tasks->GetComponentsInChildren<QuestElementUIBehaviour>(true)) {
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
        // Taken while the portrait still has its designed size. After ShowPortrait has run, this
        // would read the size given for some quest instead.
        if (const engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
            m_CharacterIconSizeDefault = rect->sizeDelta();
        }
    }
}

void QuestWindowParts::RebuildTaskLayout() {
    if (engine::RectTransform* tasks = tasksPanel ? engine::RectTransform::Of(*tasksPanel) : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tasks);
    }
}

// Rows that have gone and rows without a ruby skip are passed over.
void QuestWindowParts::ResetTaskApprovals() {
    for (const auto& row : m_TaskElements) {
        if (QuestElementUIBehaviour* r = row.Get(); r != nullptr && r->rubyApproveBehaviour) {
            r->rubyApproveBehaviour->ResetState();
        }
    }
}

void QuestWindowParts::ShowPortrait(const QuestEntity& quest, engine::Vector2 size) {
    engine::Image* portrait = characterImage.Get();
    if (portrait == nullptr) {
        return;
    }
    // A quest without a character asks for the bare prefix as its icon name. The white set below
    // shows the sprite in its own colours, whatever tint the image had.
    portrait->SetSprite(MainManagerSprites::LoadSpriteIcon("quest_icon_" + quest.info().npc.value_or(std::string())));
    portrait->SetPreserveAspect(true);
    portrait->SetColor(QuestWindowLook::kWhite);
    if (engine::RectTransform* rect = engine::RectTransform::Of(portrait->gameObject())) {
        rect->SetSizeDelta(size);
    }
}

// The quest must not be null, as it is dereferenced at once. Rows are updated for done quests too,
// but the reward cells only for done ones: an open quest returns early and leaves them as they
// were.
void QuestWindowParts::ShowPages(const QuestPtr& quest) {
    const QuestEntity& shown = *quest;
    const std::string title = shown.info().title.value_or(std::string());
    BuiltInLook::SetText(headerText.Get(), title);
    BuiltInLook::SetText(rewardHeaderText.Get(), title);
    const bool open = !shown.isCompleted;
    const std::size_t count = shown.tasks.size();
    // A divider needs a row on both sides: two tasks show the first one, three show both, and a
    // done quest shows neither.
    PartShown(Divider_1, count >= 2 && open);
    PartShown(Divider_2, count >= 3 && open);
    for (std::size_t i = 0; i < m_TaskElements.size(); ++i) {
        if (QuestElementUIBehaviour* row = m_TaskElements[i].Get()) {
            if (i < count) {
                row->taskEntity(quest, i);
            } else {
                // Clears the rows beyond the quest's tasks, so they do not keep a task of the
                // quest shown before.
                row->taskEntity(nullptr);
            }
        }
    }
    PartShown(tasksPanel, open);
    PartShown(descriptionPanel, open);
    PartShown(completePanel, !open);
    if (open) {
        return;
    }
    const auto& rewards = shown.info().rewards;
    // Rewards beyond the number of cells are not shown, so the centring counts just the cells that
    // are filled.
    const float placed = static_cast<float>(std::min(rewards.size(), m_RewardsElements.size()));
    for (std::size_t i = 0; i < m_RewardsElements.size(); ++i) {
        ItemCountElementUIBehaviour* slot = m_RewardsElements[i].Get();
        if (slot == nullptr) {
            continue;
        }
        if (i >= rewards.size()) {
            slot->SetItem(std::nullopt);
            continue;
        }
        // A cell a collection sent flying shows again for the next quest.
        slot->gameObject().SetActive(true);
        slot->SetItem(rewards[i]);
        // The rewards shown stand in one centred row.
        if (engine::RectTransform* rect = engine::RectTransform::Of(slot->gameObject())) {
            // With two rewards the cells go to x -95 and 95, with three to -190, 0 and 190. The
            // height is kept as it was laid out.
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - (placed - 1.0f) * 0.5f) * kPartsRewardPitch, rect->anchoredPosition().y});
        }
    }
}

void QuestWindowParts::ScaleToCanvas() {
    if (engine::GameObject* frame = windowPanel.Get()) {
        // A canvas of exactly 900 still counts as small. The scale is set outright, so repeated
        // calls do not shrink the frame further; 0.9 draws the 1400 by 820 panel at 1260 by 738.
        const float scale = BuiltInLook::CanvasHeight() > kSmallCanvasHeight ? 1.0f : 0.9f;
        engine::Transform::Of(*frame)->SetLocalScale({scale, scale, scale});
    }
}
