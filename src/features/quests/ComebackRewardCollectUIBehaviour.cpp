/*
 * Offers a list of reward items in a window and credits them when the player presses its button.
 * Set finds the window's component and has it filled; filling stores the items, hands them to the
 * widgets and asks the UI manager to show the window. The button leads to Close, which reports to
 * the server, credits the stored items and hides the window. The stored items and the inProgress
 * flag link the two halves: each fill replaces the items and clears the flag, and each take sets
 * it.
 */
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr float kComebackIconSide = 120.0f;
// A tile is 170 wide, so this pitch leaves gaps of 30, and four tiles take 800 of the panel's
// 1000.
constexpr float kWidgetPitch = 200.0f;

}  // namespace

// Gives null when there is no UI manager, no window registered with it, or no such component on
// the window's object.
ComebackRewardCollectUIBehaviour* ComebackRewardCollectUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->comebackRewardCollectUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ComebackRewardCollectUIBehaviour>() : nullptr;
}

void ComebackRewardCollectUIBehaviour::Set(const std::vector<MainManager::Item>& bonus) {
    ComebackRewardCollectUIBehaviour* reward = Current();
    // Without a window the offer ends here: nothing is credited and the server is not told of a
    // take.
    if (reward == nullptr) {
        engine::Log::Error("ComebackRewardCollectUIBehaviour: no come-back reward window to offer");
        return;
    }
    reward->Fill(bonus);
}

void ComebackRewardCollectUIBehaviour::Fill(const std::vector<MainManager::Item>& rewards) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // The widget list is gathered in Initialize, so the window has to be initialised before the
    // loop below; otherwise a first fill would find no widgets.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // The full list is kept, not just what fits the widgets, because Close credits from it.
    rewardItems = rewards;
    inProgress = false;
    for (std::size_t i = 0; i < m_RewardsElements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_RewardsElements[i].Get()) {
            // Widgets past the end of the list are emptied, so nothing stays from an earlier fill.
            // With 2 rewards and 4 widgets, the widgets 2 and 3 get no item; with 6 rewards, the
            // last two are not displayed but still credited.
            widget->SetItem(i < rewardItems.size() ? std::optional<MainManager::Item>(rewardItems[i]) : std::nullopt);
        }
    }
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

void ComebackRewardCollectUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // An assigned button stands for a look that already exists; only without one is the look
    // built.
    if (!button) {
        BuildLook(window);
    }
}

void ComebackRewardCollectUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, 620.0f});
    headerText = BuiltInLook::AddText(panel, "Title", {0.0f, 235.0f}, {880.0f, 80.0f}, 58, BuiltInLook::kTitleInk);
    engine::GameObject* row = panel.CreateChild("Rewards");
    BuiltInLook::Place(*row, {0.0f, 20.0f}, {kWidgetPitch * kWidgets, kComebackIconSide + 60.0f});
    for (int i = 0; i < kWidgets; ++i) {
        engine::GameObject* itemObject = row->CreateChild("Reward" + std::to_string(i));
        // Centres the row: for four widgets the factor runs from -1.5 to 1.5, which gives x -300,
        // -100, 100 and 300.
        BuiltInLook::Place(*itemObject, {(static_cast<float>(i) - (kWidgets - 1) * 0.5f) * kWidgetPitch, 0.0f},
                           {kComebackIconSide + 50.0f, kComebackIconSide + 60.0f});
        auto* item = itemObject->AddComponent<ItemCountElementUIBehaviour>();
        item->itemImage = BuiltInLook::Image(*itemObject, "Icon", {0.0f, 20.0f},
                                             {kComebackIconSide, kComebackIconSide}, {1, 1, 1, 1});
        item->countText =
            BuiltInLook::AddText(*itemObject, "Count", {0.0f, -kComebackIconSide * 0.5f - 12.0f},
                                 {kComebackIconSide + 50.0f, 44.0f}, 36, BuiltInLook::kInk);
    }
    engine::Button* take =
        BuiltInLook::Button(panel, "TakeButton", {0.0f, -210.0f}, {400.0f, 100.0f}, BuiltInLook::kGreen);
    button = take;
    buttonText = BuiltInLook::AddText(take->gameObject(), "Caption", {0.0f, 0.0f}, {380.0f, 90.0f}, 40, {1, 1, 1, 1});
    window.UpdateVisuals();
}

void ComebackRewardCollectUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second pass must not subscribe again, or one tap would call Close twice. The window
    // reference above is still refreshed.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!button) {
        BuildLook(window);
    }
    m_RewardsElements.clear();
    for (ItemCountElementUIBehaviour* widget :
         window.gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_RewardsElements.emplace_back(widget);
    }
    const engine::Ref<ComebackRewardCollectUIBehaviour> self(this);
    if (engine::Button* take = button.Get()) {
        // The handler resolves its reference at the time of the tap and does nothing if the
        // component is gone.
        m_Subscriptions.push_back(take->onClick().Subscribe([self] {
            if (ComebackRewardCollectUIBehaviour* reward = self.Get()) {
                reward->Close();
            }
        }));
    }
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("COMEBACK_REWARD_WINDOW_TITLE"));
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("COMEBACK_REWARD_WINDOW_BUTTON_TEXT"));
}

void ComebackRewardCollectUIBehaviour::Close() {
    // The server pays the reward once; a second tap on the same window (the
    // hide takes a moment) must not credit it again here.
    if (inProgress) {
        return;
    }
    inProgress = true;
    // The items are credited right after the request is issued, without looking at an answer.
    WWWManager::Singleton().Collect_ComebackReward();
    ProfileManager::AddItems(rewardItems, 0);
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    // This loop is only for show, as the credit is already done: icons move for widgets that are
    // visible and hold an item, and without a HUD none do.
    for (const auto& element : m_RewardsElements) {
        ItemCountElementUIBehaviour* widget = element.Get();
        if (hud == nullptr || widget == nullptr || !widget->item() || !widget->gameObject().activeInHierarchy()) {
            continue;
        }
        if (const std::optional<HudUIBehaviour::Icon> icon = widget->icon()) {
            const MainManager::Item& item = *widget->item();
            // Only items of the top panel pass on their amount; the others move with a count of 0.
            const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
            hud->InstateMovingWithSize(*icon, count, true, false, false, 100.0f, false, {});
        }
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
