#include "src/features/quests/UpdateRewardInfoBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

UpdateRewardInfoBehaviour* UpdateRewardInfoBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->updateRewardInfoBehaviour.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<UpdateRewardInfoBehaviour>() : nullptr;
}

void UpdateRewardInfoBehaviour::Show() {
    UpdateRewardInfoBehaviour* info = Current();
    BaseUIBehaviour* window = info != nullptr ? info->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    if (window == nullptr) {
        engine::Log::Error("UpdateRewardInfoBehaviour: no update window to stop the start at");
        return;
    }
    window->Show();
}

bool UpdateRewardInfoBehaviour::isActive() {
    const UpdateRewardInfoBehaviour* info = Current();
    const BaseUIBehaviour* window = info != nullptr ? info->baseUI.Get() : nullptr;
    return window != nullptr && window->isActive();
}

void UpdateRewardInfoBehaviour::Download() {
    const MainManager::Settings defaults;
    const MainManager::Settings& settings = MainManager::settings ? *MainManager::settings : defaults;
    // The facade hands on web addresses only and logs any other.
    engine::UrlOpener::Open(settings.storeURL());
}

void UpdateRewardInfoBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!button) {
        BuildLook(window);
    }
}

void UpdateRewardInfoBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& object = window.gameObject();
    engine::GameObject* body = object.FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : object;
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, 620.0f});
    headerText = BuiltInLook::AddText(panel, "Title", {0.0f, 230.0f}, {880.0f, 80.0f}, 58, BuiltInLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 40.0f}, {860.0f, 240.0f}, 38, BuiltInLook::kInk);
    // The window's close button is the big green one with the caption: the
    // only thing to do here is to go and update.
    engine::Button* close = SettingsWindowLook::PictureButton(panel, "UpdateButton", {0.0f, -210.0f}, {420.0f, 110.0f},
                                                              SettingsWindowLook::kGreen, buttonText, 44);
    button = close;
    window.UpdateVisuals();
}

void UpdateRewardInfoBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!button) {
        BuildLook(window);
    }
    const engine::Ref<UpdateRewardInfoBehaviour> self(this);
    if (engine::Button* close = button.Get()) {
        // The frame's corner button (which would hide the window into a game
        // this client cannot play) gives way to it; the device's back and a
        // tap on the curtain press it too. Closing never hides the window:
        // every way out leads to the store page.
        SettingsWindowLook::MakeBackButton(window, *close);
        close->onClick().Clear();
        m_Subscriptions.push_back(close->onClick().Subscribe([self] {
            if (UpdateRewardInfoBehaviour* info = self.Get()) {
                info->Download();
            }
        }));
    }
    const int amount = MainManager::settings ? MainManager::settings->release_update_reward_amount : 0;
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("UPDATE_REWARD_INFO_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(),
                         LocalizationManager::GetText("UPDATE_REWARD_INFO_DESCRIPTION", std::to_string(amount)));
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("UPDATE_REWARD_INFO_BUTTON_TEXT"));
}
