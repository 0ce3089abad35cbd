/*
 * Builds the farm-name window in code, wires its controls once and refills the field at each show.
 * Every text change goes through UpdateButton, which sets both the OK button and the placeholder.
 * The OK button and the close cross both close the window through Leave, and its result tells Ok
 * whether the name may be kept and sent. PreInitialize and Initialize share inputField as the mark
 * that the look exists, and m_Wired as the mark that the handlers do.
 */
#include "src/settings/FarmNameUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/ui/UIManager.h"

namespace {

using Look = SettingsWindowLook;

constexpr engine::Vector2 kFarmNamePanelSize{1100.0f, 680.0f};
constexpr engine::Vector2 kFieldSize{760.0f, 110.0f};
constexpr engine::Color kFieldFace{1.0f, 0.98f, 0.93f, 1.0f};
constexpr engine::Color kFieldEdge{0.55f, 0.36f, 0.18f, 1.0f};
// The placeholder reads as a hint, not as a name.
constexpr engine::Color kPlaceholderInk{0.30f, 0.19f, 0.09f, 0.45f};

// Gives an empty name while there is no user record; OnStartShow then treats the farm as not named
// yet.
std::string FarmName() {
    const auto& info = MainManager::myUserInfo;
    return info ? info->farm_name : std::string();
}

}  // namespace

void FarmNameUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A field that is already set means the look exists, so whichever of PreInitialize and
    // Initialize comes first builds it and the other leaves it alone.
    if (!inputField) {
        BuildLook(window);
    }
}

void FarmNameUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& panel = Look::Panel(Look::Body(window), "Panel", {0.0f, 0.0f}, kFarmNamePanelSize);
    // Worked out from the panel height: the title sits at 680 * 0.5 - 90 = 250 and the OK button
    // at -340 + 100 = -240, so both follow the edges when the size changes.
    titleText = Look::AddText(panel, "Title", {0.0f, kFarmNamePanelSize.y * 0.5f - 90.0f},
                              {kFarmNamePanelSize.x - 220.0f, 100.0f}, 64, Look::kTitleInk);
    decsText = Look::AddText(panel, "Description", {0.0f, 110.0f}, {kFarmNamePanelSize.x - 160.0f, 170.0f},
                             40, Look::kInk);

    // The field: a framed line that takes the taps, the name on it and,
    // while it is empty, the placeholder.
    Look::Image(panel, "NameFieldFrame", {0.0f, -50.0f}, {kFieldSize.x + 12.0f, kFieldSize.y + 12.0f}, kFieldEdge);
    // The face is 760 by 110 on the same centre as the 772 by 122 frame, which leaves an edge of 6
    // on each side.
    engine::Image* face = Look::Image(panel, "NameField", {0.0f, -50.0f}, kFieldSize, kFieldFace, true);
    inputField = face->gameObject().AddComponent<engine::InputField>();
    inputField->SetCharacterLimit(kNameCharacterLimit);
    // The name and the placeholder share this 712 by 86 box, so the hint stands where the typed
    // name will.
    const engine::Vector2 textSize{kFieldSize.x - 48.0f, kFieldSize.y - 24.0f};
    m_NameText = Look::AddText(face->gameObject(), "Text", {0.0f, 0.0f}, textSize, 48, Look::kInk);
    m_NameText->SetAlignment(engine::TextAnchor::MiddleLeft);
    m_Placeholder = Look::AddText(face->gameObject(), "Placeholder", {0.0f, 0.0f}, textSize, 44, kPlaceholderInk);
    m_Placeholder->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Only the name text is handed to the field; the placeholder is shown and hidden by
    // ShowPlaceholder.
    inputField->SetTextComponent(m_NameText.Get());

    button = Look::PictureButton(panel, "OkButton", {0.0f, -kFarmNamePanelSize.y * 0.5f + 100.0f},
                                 {380.0f, 112.0f}, Look::kGreen, m_ButtonText, 48);
    m_CloseButton = Look::CloseCross(panel, kFarmNamePanelSize);
    Look::MakeBackButton(window, *m_CloseButton);
    window.UpdateVisuals();
}

void FarmNameUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!inputField) {
        BuildLook(window);
    }
    // Texts are set ahead of the m_Wired check, so a repeated Initialize refreshes them without
    // subscribing the handlers a second time.
    Look::SetText(titleText.Get(), LocalizationManager::GetText("FARM_NAME_WINDOW_TITLE"));
    Look::SetText(m_ButtonText.Get(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"));
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The handlers look the component up through this Ref at each event and do nothing when it has
    // gone empty.
    const engine::Ref<FarmNameUIBehaviour> self(this);
    if (engine::InputField* field = inputField.Get()) {
        m_Subscriptions.push_back(field->onValueChanged().Subscribe([self](const std::string& value) {
            if (FarmNameUIBehaviour* window = self.Get()) {
                window->UpdateButton(value);
            }
        }));
    }
    if (engine::Button* ok = button.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (FarmNameUIBehaviour* window = self.Get()) {
                window->Ok();
            }
        }));
    }
    if (engine::Button* close = m_CloseButton.Get()) {
        m_Subscriptions.push_back(close->onClick().Subscribe([self] {
            if (FarmNameUIBehaviour* window = self.Get()) {
                window->Leave();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (FarmNameUIBehaviour* window = self.Get()) {
            window->OnStartShow();
        }
    }));
}

void FarmNameUIBehaviour::OnStartShow() {
    const std::string name = FarmName();
    // The asking text shows throughout the tutorial, even if the farm has a name, and after it for
    // as long as the name is empty.
    const bool asking = TutorialManager::m_IsTutorial() || name.empty();
    Look::SetText(decsText.Get(), asking
                                      ? LocalizationManager::GetText("FARM_NAME_WINDOW_DESC")
                                      : LocalizationManager::GetText("FARM_NAME_WINDOW_DESC_AFTER_TUTORIAL", true, true));
    if (m_Placeholder) {
        m_Placeholder->SetText(LocalizationManager::GetText("FARM_NAME_WINDOW_DEFAULT_TEXT", true, true));
    }
    if (engine::InputField* field = inputField.Get()) {
        // A name typed and left last time is not kept: the field starts
        // from the name the farm has.
        field->DeactivateInputField();
        field->SetTextWithoutNotify(name);
        // The field was filled without a change event, so the button and placeholder are updated
        // by hand. The text is read back from the field, so they follow what it really holds.
        UpdateButton(field->text());
    } else {
        // With no field to read, the farm's own name decides the state of the button.
        UpdateButton(name);
    }
}

void FarmNameUIBehaviour::UpdateButton(const std::string& value) {
    if (engine::Button* ok = button.Get()) {
        ok->SetInteractable(!value.empty());
    }
    ShowPlaceholder(value);
}

void FarmNameUIBehaviour::ShowPlaceholder(const std::string& value) {
    Look::SetShown(m_Placeholder.Get(), value.empty());
}

void FarmNameUIBehaviour::InputFieldSelect() {
    engine::InputField* field = inputField.Get();
    if (field == nullptr) {
        engine::Log::Error("FarmNameUIBehaviour: the window has no name field to select\n",
                           "FarmNameUIBehaviour::InputFieldSelect");
        return;
    }
    if (field->isFocused()) {
        return;
    }
    if (!field->ActivateInputField()) {
        engine::Log::Error("FarmNameUIBehaviour: the name field takes no input now\n",
                           "FarmNameUIBehaviour::InputFieldSelect");
    }
}

bool FarmNameUIBehaviour::Leave() {
    BaseUIBehaviour* window = baseUI.Get();
    // A second press while the window goes would queue the settings window
    // twice, or keep the name twice.
    if (window == nullptr || !window->isActive() || window->isHiding()) {
        return false;
    }
    // During the tutorial the window just closes: the settings window is not opened and the
    // curtain flag is left alone.
    if (!TutorialManager::m_IsTutorial()) {
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && ui->settingsUI) {
            ui->Show(ui->settingsUI->gameObject().name());
        }
        // Set before Hide() below, so the flag is already up when this window starts to go.
        MainManager::block_curtain_hide = true;
    }
    if (engine::InputField* field = inputField.Get()) {
        field->DeactivateInputField();
    }
    window->Hide();
    return true;
}

void FarmNameUIBehaviour::Ok() {
    // Read before Leave, which deactivates the field.
    const std::string name = inputField ? inputField->text() : std::string();
    // OK is not usable on an empty field; a press that reaches here anyway
    // keeps no empty name.
    if (name.empty() || !Leave()) {
        return;
    }
    if (const auto& info = MainManager::myUserInfo) {
        info->SetFarmName(name);
    }
    // Comes after SetFarmName, so that the record goes out with the new name in it.
    WWWManager::Singleton().SendUser();
}
