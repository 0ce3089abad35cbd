/*
 * Shows how much experience is missing for the next level and lists what that level unlocks. The
 * controls are built once, and each show runs Fill, which reads the current level, stores the
 * unlocked name ids and has the list refreshed. The rows read mainScrollRectNameIds back from this
 * window, so the ids must be stored before the refresh.
 */
#include "src/features/quests/LevelInfoUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/LevelUpElementUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

// RowPosition's origin for a short row: the shift is measured from where a
// full row's first cell stands; a long row starts there.
constexpr float kLevelInfoShortRowOrigin = -132.0f;

}  // namespace

// Each free column adds half a pitch, 88. Of five columns, three rows leave two free and give 2 *
// 88 - 132 = 44; five rows or more give 0. While kVisibleDecrement is 0, both halves of the test
// say the same.
float LevelInfoUIBehaviour::RowPosition(int rows) {
    if (rows < kColumns + kVisibleDecrement && rows < kColumns) {
        return static_cast<float>(kVisibleDecrement + kColumns - rows) * 88.0f - 132.0f;
    }
    return 0.0f;
}

// Takes the origin off again: three rows give 44 + 132 = 176, which centres their 528 units in a
// view of 880. The test has to match the one in RowPosition, or the origin would be taken off a
// long row too.
float LevelInfoUIBehaviour::ContentShift(int rows) {
    const bool isShort = rows < kColumns + kVisibleDecrement && rows < kColumns;
    return isShort ? RowPosition(rows) - kLevelInfoShortRowOrigin : RowPosition(rows);
}

std::vector<LevelUpElementUIBehaviour*> LevelInfoUIBehaviour::rows() const {
    return LevelUpElementUIBehaviour::Rows(mainScrollRect.Get());
}

void LevelInfoUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!titleText) {
        BuildLook(window);
    }
}

void LevelInfoUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& frame = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1020.0f, 560.0f});
    titleText = BuiltInLook::AddText(frame, "Title", {0.0f, 210.0f}, {900.0f, 80.0f}, 50, BuiltInLook::kTitleInk);
    descText = BuiltInLook::AddText(frame, "Description", {0.0f, 130.0f}, {900.0f, 60.0f}, 36, BuiltInLook::kInk);
    // This inner "Panel" is the one kept in `panel`, so Fill hides just the list when nothing is
    // unlocked, and the frame with its texts stays.
    engine::GameObject* list = frame.CreateChild("Panel");
    BuiltInLook::Place(*list, {0.0f, -60.0f}, {kRowPitch * kColumns, 210.0f});
    panel = list;
    ScrollRectUIBehaviour& scroll = LevelUpElementUIBehaviour::CreateList(
        *list, "List", {0.0f, 0.0f}, LevelUpElementUIBehaviour::State::Info, kRowPitch, kColumns, 210.0f);
    mainScrollRect = &scroll;
    mainScrollRectContent = scroll.contentRectTransform;
    window.UpdateVisuals();
}

void LevelInfoUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!titleText) {
        BuildLook(window);
    }
    const engine::Ref<LevelInfoUIBehaviour> self(this);
    // Filled at each show, because the level and the missing experience may have changed since the
    // last one.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (LevelInfoUIBehaviour* w = self.Get()) {
            w->Fill();
        }
    }));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

void LevelInfoUIBehaviour::Fill() {
    const int level = ProfileManager::level();
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("LEVEL_INFO_WINDOW_TITLE",
                                                                       MainManagerFormatters::SplitBy3(ProfileManager::xpLeft())));
    BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText("LEVEL_INFO_WINDOW_DESC", std::to_string(level + 1)));
    mainScrollRectNameIds = MapObjectsManager::GetUnlocked(level + 1);
    const int count = static_cast<int>(mainScrollRectNameIds.size());
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        // A row that fits the view stays put.
        list->sensitivity = count >= kColumns ? engine::Vector2{1.0f, 0.0f} : engine::Vector2{0.0f, 0.0f};
        LevelUpElementUIBehaviour::ShowCount(*list, count);
    }
    if (engine::RectTransform* content = mainScrollRectContent.Get()) {
        // Only x is set; y stays where the list has it.
        content->SetAnchoredPosition({ContentShift(count), content->anchoredPosition().y});
    }
    if (engine::GameObject* list = panel.Get()) {
        list->SetActive(count > 0);
    }
}
