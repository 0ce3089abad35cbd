/*
 * Shows one of three tutorial topics in a window whose look is built entirely in code. Choosing a
 * topic fills in the two texts, switches on that topic's row of pictures and asks the UI manager
 * to show the window by its object's name. The texts can only be written once the look exists, so
 * the topic choice and the window's own initialisation can both start the building, and a set
 * closeButton marks it as done. Handlers wired once on initialisation close the window and, after
 * the materials topic, record and send that it was seen.
 */
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::kWhite;
using Tab = TutoriaHintUIBehaviour::SelectedTab;

struct Topic {
    Tab tab;
    const char* title;
    const char* description;
};

// Holds localisation keys, not display text; selectedTab looks them up anew at each choice.
constexpr Topic kTopics[] = {
    {Tab::Feed, "TUTORIAL_HINT_WINDOW_FEED_TITLE", "TUTORIAL_HINT_WINDOW_FEED_DESC"},
    {Tab::Materials, "TUTORIAL_HINT_WINDOW_MATERIALS_TITLE", "TUTORIAL_HINT_WINDOW_MATERIALS_DESC"},
    {Tab::Fair, "TUTORIAL_HINT_WINDOW_FAIR_TITLE", "TUTORIAL_HINT_WINDOW_FAIR_DESC"},
};

// A row of the content's icons, each with the tile colour while it has none.
engine::GameObject& Pictures(engine::GameObject& panel, const std::string& name,
                             std::initializer_list<const char*> icons) {
    engine::GameObject* content = panel.CreateChild(name);
    BuiltInLook::Place(*content, {0.0f, 60.0f}, {760.0f, 180.0f});
    const float step = 200.0f;
    // Centres the row on x = 0: three icons stand at -200, 0 and 200, two at -100 and 100. The
    // list must not be empty, because size() is unsigned and size() - 1 would wrap round.
    float x = -step * static_cast<float>(icons.size() - 1) / 2.0f;
    for (const char* icon : icons) {
        engine::Image* image = BuiltInLook::Image(*content, icon, {x, 0.0f}, {160.0f, 160.0f}, kWhite);
        BuiltInLook::SetIcon(image, icon);
        x += step;
    }
    // Rows start switched off, so no pictures show until selectedTab turns one row on.
    content->SetActive(false);
    return *content;
}

}  // namespace

TutoriaHintUIBehaviour* TutoriaHintUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->tutorialHintUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<TutoriaHintUIBehaviour>() : nullptr;
}

void TutoriaHintUIBehaviour::selectedTab(SelectedTab tab) {
    // Chosen before the registry initialised the window: its look comes first.
    if (!closeButton) {
        // PreInitialize also sets baseUI, without which the Show call at the end would be skipped.
        if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
            PreInitialize(*window);
        }
    }
    for (const Topic& topic : kTopics) {
        if (topic.tab == tab) {
            BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(topic.title));
            BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText(topic.description));
        }
    }
    // Goes over all three rows, not just the chosen one, so the previous topic's pictures go off
    // when the topic changes.
    for (const auto& [content, topic] : {std::pair{&feedContent, Tab::Feed}, std::pair{&materialsContent, Tab::Materials},
                                         std::pair{&fairContent, Tab::Fair}}) {
        if (engine::GameObject* object = content->Get()) {
            object->SetActive(tab == topic);
        }
    }
    m_SelectedTab = tab;
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

// Can run more than once, from selectedTab and again from Initialize; the closeButton check keeps
// a second panel from being built.
void TutoriaHintUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!closeButton) {
        BuildLook(window);
    }
}

void TutoriaHintUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& object = window.gameObject();
    engine::GameObject* body = object.FindChild(UIWindowTable::kWindowBody);
    // A window without a body child gets the panel directly on its own object.
    engine::GameObject& parent = body != nullptr ? *body : object;
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {960.0f, 640.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 250.0f}, {840.0f, 80.0f}, 54, BuiltInLook::kTitleInk);
    feedContent = &Pictures(panel, "Feed", {"material_chicken_feed", "animal_chicken", "material_egg"});
    materialsContent = &Pictures(panel, "Materials", {"material_plank", "material_nail", "storage_barn"});
    fairContent = &Pictures(panel, "Fair", {"quest_market_stand_sell", "coins"});
    descText = BuiltInLook::AddText(panel, "Description", {0.0f, -100.0f}, {840.0f, 150.0f}, 36, BuiltInLook::kInk);
    engine::Button* button = SettingsWindowLook::PictureButton(panel, "CloseButton", {0.0f, -240.0f},
                                                               {400.0f, 100.0f}, SettingsWindowLook::kGreen,
                                                               buttonText, 42);
    closeButton = button;
    // The big button is the window's way out; the frame's corner one gives way.
    SettingsWindowLook::MakeBackButton(window, *button);
    window.UpdateVisuals();
}

void TutoriaHintUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    // Guards the subscriptions alone: wiring them twice would run OnHidden twice for one closing.
    if (!m_Wired) {
        m_Wired = true;
        const engine::Ref<TutoriaHintUIBehaviour> self(this);
        if (engine::Button* button = closeButton.Get()) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self] {
                TutoriaHintUIBehaviour* hint = self.Get();
                BaseUIBehaviour* shown = hint != nullptr ? hint->baseUI.Get() : nullptr;
                // A second click while the window is already on its way out is ignored.
                if (shown != nullptr && !shown->isHiding()) {
                    shown->Hide();
                }
            }));
        }
        m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
            if (TutoriaHintUIBehaviour* hint = self.Get()) {
                hint->OnHidden();
            }
        }));
    }
    // Stays outside the guard, so every Initialize reads the button's label again.
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("TUTORIAL_HINT_WINDOW_BUTTON"));
}

void TutoriaHintUIBehaviour::OnHidden() {
    // The last topic chosen decides, and without a user record nothing is noted or sent.
    if (m_SelectedTab != Tab::Materials || !MainManager::myUserInfo) {
        return;
    }
    // The flag is set before SendUser, so the record already carries it when the send is made.
    MainManager::myUserInfo->materials_shown = true;
    WWWManager::Singleton().SendUser();
}
