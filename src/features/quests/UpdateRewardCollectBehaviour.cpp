/*
 * Builds and runs the window that pays out the update reward. PreInitialize creates the widgets in
 * code when none are assigned, Initialize wires the take button and fills in the texts, and Close
 * makes the payout: the item to the profile, the moving icon on the HUD, the message to the
 * server, then the hide. Two delayed routines on the main manager finish the job, and the second
 * clears the due flag in the shared settings before the daily bonus is checked.
 */
#include "src/features/quests/UpdateRewardCollectBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr float kIconSide = 150.0f;

// Read from the settings at each call and not kept; 0 while there are no settings.
int RewardAmount() { return MainManager::settings ? MainManager::settings->release_update_reward_amount : 0; }

}  // namespace

// Null when the UI manager, its window or the component on that window is absent, so callers must
// test the result.
UpdateRewardCollectBehaviour* UpdateRewardCollectBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->updateRewardCollectBehaviour.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<UpdateRewardCollectBehaviour>() : nullptr;
}

// Asks the UI manager to show the window by its object's name; without a manager or a window it
// logs an error and nothing opens.
void UpdateRewardCollectBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->updateRewardCollectBehaviour.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Error("UpdateRewardCollectBehaviour: no update reward window to offer");
        return;
    }
    ui->Show(window->gameObject().name());
}

void UpdateRewardCollectBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A set button stands for a finished look. Initialize makes the same test, so whichever of the
    // two runs first builds the widgets and the other leaves them alone.
    if (!button) {
        BuildLook(window);
    }
}

// Widgets go under the window's body child, or straight under the window when it has none. This
// must set button, the field both callers test to see whether a look exists.
void UpdateRewardCollectBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, 700.0f});
    headerText = BuiltInLook::AddText(panel, "Title", {0.0f, 275.0f}, {880.0f, 80.0f}, 58, BuiltInLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 175.0f}, {860.0f, 110.0f}, 36, BuiltInLook::kInk);
    engine::GameObject* itemObject = panel.CreateChild("Reward");
    BuiltInLook::Place(*itemObject, {0.0f, -10.0f}, {kIconSide + 60.0f, kIconSide + 60.0f});
    auto* item = itemObject->AddComponent<ItemCountElementUIBehaviour>();
    item->itemImage = BuiltInLook::Image(*itemObject, "Icon", {0.0f, 22.0f}, {kIconSide, kIconSide}, {1, 1, 1, 1});
    // The count sits at y = -150 * 0.5 - 12 = -87, under the icon, whose centre is at y = 22.
    item->countText = BuiltInLook::AddText(*itemObject, "Count", {0.0f, -kIconSide * 0.5f - 12.0f},
                                           {kIconSide + 60.0f, 48.0f}, 40, BuiltInLook::kInk);
    rewardItem = item;
    engine::Button* take =
        BuiltInLook::Button(panel, "TakeButton", {0.0f, -255.0f}, {400.0f, 100.0f}, BuiltInLook::kGreen);
    button = take;
    buttonText = BuiltInLook::AddText(take->gameObject(), "Caption", {0.0f, 0.0f}, {380.0f, 90.0f}, 40, {1, 1, 1, 1});
    window.UpdateVisuals();
}

void UpdateRewardCollectBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second call refreshes baseUI and stops here; going on would subscribe the take button
    // twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!button) {
        BuildLook(window);
    }
    // Closing without taking would leave the reward due and the daily bonus
    // waiting for the rest of the run: the take button is the window's only
    // way out, and the frame's corner button and the device's back go.
    if (engine::Button* corner = window.backButton.Get()) {
        corner->gameObject().SetActive(false);
    }
    window.backButton = nullptr;
    // The click handler holds a Ref and looks the component up again at each press, so a press
    // after the component is gone does nothing.
    const engine::Ref<UpdateRewardCollectBehaviour> self(this);
    if (engine::Button* take = button.Get()) {
        m_Subscriptions.push_back(take->onClick().Subscribe([self] {
            if (UpdateRewardCollectBehaviour* reward = self.Get()) {
                reward->Close();
            }
        }));
    }
    if (ItemCountElementUIBehaviour* item = rewardItem.Get()) {
        // The item is stored in the widget here, and Close credits what the widget holds.
        item->SetItem(MainManager::Item("ruby", RewardAmount()));
    }
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("UPDATE_REWARD_COLLECT_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("UPDATE_REWARD_COLLECT_DESCRIPTION"));
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("UPDATE_REWARD_COLLECT_BUTTON_TEXT"));
}

void UpdateRewardCollectBehaviour::Close() {
    // The button may be pressed again before the window is gone; without this flag the item would
    // be credited once for each press.
    if (inProgress) {
        return;
    }
    inProgress = true;
    ItemCountElementUIBehaviour* widget = rewardItem.Get();
    if (widget != nullptr && widget->item()) {
        // The credit comes first and does not depend on the HUD: the moving icon below is skipped
        // when the HUD or the icon is missing or the widget is hidden, and the player still has
        // the item.
        ProfileManager::AddItem(*widget->item());
        UIManager* ui = UIManager::Singleton();
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        if (const std::optional<HudUIBehaviour::Icon> icon = widget->icon();
            hud != nullptr && icon && widget->gameObject().activeInHierarchy()) {
            hud->InstateMovingWithSize(*icon, RewardAmount(), true, false, false, 100.0f, false, {});
        }
    }
    WWWManager::Singleton().Collect_UpdateReward(nullptr);
    // The window hides now; the calls after it run on the main manager, which outlives it.
    if (MainManager* root = MainManager::Singleton()) {
        root->StartRoutine(MainManager::DelayedInvoke(
            [] { RateTheGameUIBehaviour::CheckToShow(RateTheGameUIBehaviour::TriggerType::AfterUpdate); },
            kAfterTakeDelay));
    }
    // From here the window may be inactive, so the delayed steps are started on the main manager
    // and capture nothing from this component.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    if (MainManager* root = MainManager::Singleton()) {
        root->StartRoutine(MainManager::DelayedInvoke(
            [] {
                // The flag has to fall before the check below, because the daily bonus holds back
                // while the update reward is due. The settings are tested again since this runs a
                // second later.
                if (MainManager::settings) {
                    MainManager::settings->release_update_reward = false;
                }
                if (DailyBonus5DayUIBehaviour* dailyBonus = DailyBonus5DayUIBehaviour::Current()) {
                    dailyBonus->CheckShowDailyBonus();
                }
            },
            kAfterTakeDelay));
    }
}
