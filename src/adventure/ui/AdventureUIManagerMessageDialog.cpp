/*
 * Builds one hidden notice dialog and reuses it for successive messages, given either straight to
 * Show or to SetData, which takes a turn from the window manager and then goes through Show as
 * well. Show puts the whole look back to its plain form, and ShowParams lays header, corner button
 * and ok action over that, so Show has to run first. Clicks on both buttons and an expired timer
 * end in Close. Show asks for updates only for a timed message, and each update derives the time
 * left from the stored end time.
 */
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureWindowLook.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace island_message {

constexpr engine::Vector2 kPanelSize{760.f, 360.f};
constexpr engine::Color kText{0.85f, 0.90f, 1.f, 1.f};
// The description's place without a header, and under one.
constexpr engine::Vector2 kDescriptionAt{0.f, 50.f};
constexpr engine::Vector2 kDescriptionSize{kPanelSize.x - 60.f, 200.f};
// Places are centres: the header at 125, 70 high, reaches down to 90. The plain description (50,
// 200 high) spans -50 to 150 and would run into it; this one (20, 140 high) spans -50 to 90,
// keeping the lower edge and ending where the header starts.
constexpr engine::Vector2 kDescriptionUnderHeaderAt{0.f, 20.f};
constexpr engine::Vector2 kDescriptionUnderHeaderSize{kPanelSize.x - 60.f, 140.f};

}  // namespace island_message
}  // namespace

AdventureUIMessageDialog* AdventureUIMessageDialog::Create(engine::GameObject& parent) {
    using namespace island_message;
    engine::GameObject* root = parent.CreateChild("MessageDialogOverWindows");
    BuiltInLook::Stretch(*root);
    auto* dialog = root->AddComponent<AdventureUIMessageDialog>();
    // The island's notices: the deep blue panel of the no-bombs notice.
    engine::GameObject* panel = AdventureWindowLook::AddCurtainAndPanel(*root, kPanelSize);
    // The dimming image sits on the root itself, so hiding the root hides curtain and panel
    // together.
    dialog->curtain = root->GetComponent<engine::Image>();
    dialog->headerText =
        BuiltInLook::AddText(*panel, "Header", {0.f, 125.f}, {kPanelSize.x - 160.f, 70.f}, 44, AdventureWindowLook::kHeader);
    dialog->headerText->gameObject().SetActive(false);
    dialog->descriptionText =
        BuiltInLook::AddText(*panel, "Description", kDescriptionAt, kDescriptionSize, 36, kText);
    dialog->okButton = BuiltInLook::LabelledButton(*panel, "OkButton", {0.f, -115.f}, {320.f, 100.f}, AdventureWindowLook::kButton,
                                                   &dialog->okButtonText);
    // The second close, in the panel's top right corner: closes without the ok action.
    dialog->backButton2 = AdventureWindowLook::AddCornerCross(*panel, kPanelSize, "BackButton2");
    dialog->backButton2->gameObject().SetActive(false);
    // Both handlers look the dialog up through this Ref at click time and do nothing if it is
    // gone.
    const engine::Ref<AdventureUIMessageDialog> self(dialog);
    dialog->m_OkClick = dialog->okButton->onClick().Subscribe([self] {
        AdventureUIMessageDialog* shown = self.Get();
        if (shown == nullptr) {
            return;
        }
        // Taken before the close: the action may open the next message.
        std::function<void()> action = std::move(shown->m_OnOk);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        shown->m_OnOk = nullptr;
        shown->Close();
        if (action) {
            action();
        }
    });
    // The ok action is left stored here without running; the next Show drops it.
    dialog->m_BackClick = dialog->backButton2->onClick().Subscribe([self] {
        if (AdventureUIMessageDialog* shown = self.Get()) {
            shown->Close();
        }
    });
    root->SetActive(false);
    return dialog;
}

void AdventureUIMessageDialog::Show(Data data) {
    m_Data = std::move(data);
    // WriteCountdown only ever gets a positive time, whose floor is 0 or more, so -1 matches no
    // second and the first countdown text is always written.
    m_WrittenSecond = -1;
    // An ok action belongs to one message. ShowParams must therefore store its own after calling
    // Show.
    m_OnOk = nullptr;
    BuiltInLook::SetShown(headerText.Get(), false);
    BuiltInLook::SetShown(backButton2.Get(), false);
    // An earlier message with a header may have left the description in its lower, smaller place.
    if (engine::Text* description = descriptionText.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(description->gameObject());
        rect->SetAnchoredPosition(island_message::kDescriptionAt);
        rect->SetSizeDelta(island_message::kDescriptionSize);
    }
    if (engine::Image* dim = curtain.Get()) {
        // Transparent without a curtain: the taps are still the dialog's.
        dim->SetColor(m_Data.curtain ? AdventureWindowLook::kCurtain : engine::Color{0.f, 0.f, 0.f, 0.f});
    }
    BuiltInLook::SetText(descriptionText.Get(), m_Data.description);
    BuiltInLook::SetText(okButtonText.Get(), m_Data.okText);
    if (engine::Button* ok = okButton.Get()) {
        // With an empty ok text there is no ok button; such a message ends by its timer, the
        // corner button or a call to Close.
        ok->gameObject().SetActive(!m_Data.okText.empty());
    }
    gameObject().SetActive(true);
    // Over whatever the canvas shows already.
    gameObject().SetSiblingIndex(static_cast<std::size_t>(-1));
    if (m_Data.hasTimer) {
        // With an end time of 1000 and a current time of 997.5, 2.5 seconds are left and the
        // countdown starts; at 1000 or later the dialog, activated just above, is closed again
        // before updates are requested.
        const double left = m_Data.timerEndTime - TimeManager::currentTime();
        if (left <= 0) {
            // An expired notice is never shown.
            Close();
            return;
        }
        WriteCountdown(left);
    }
    SetUpdateWanted(m_Data.hasTimer);
}

void AdventureUIMessageDialog::SetData(WindowParams params) {
    // Stored even while a turn is pending, because the queued callback reads m_Params only when it
    // runs.
    m_Params = std::move(params);
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        ShowParams();
        return;
    }
    // One turn in the queue: asked again meanwhile, the turn shows the newer texts.
    if (m_Waiting) {
        return;
    }
    // Set before ShowWindow, so that a callback run within that call clears the flag for good
    // instead of having it set again afterwards.
    m_Waiting = true;
    const engine::Ref<AdventureUIMessageDialog> self(this);
    ui->ShowWindow([self] {
        AdventureUIMessageDialog* dialog = self.Get();
        if (dialog == nullptr) {
            return false;
        }
        // Cleared once the turn has come, so a later SetData queues a new turn.
        dialog->m_Waiting = false;
        dialog->ShowParams();
        return true;
    });
}

void AdventureUIMessageDialog::ShowParams() {
    // Works on a copy: the action can be moved out of it below while m_Params keeps its own.
    WindowParams params = m_Params;
    Data data;
    data.description = params.description;
    data.okText = params.okText;
    // Data keeps its defaults of a curtain and no timer, so Show cannot take its expired-timer
    // exit here and what follows applies to an open dialog.
    Show(std::move(data));
    m_OnOk = std::move(params.OnOk);
    const bool header = !params.header.empty();
    BuiltInLook::SetText(headerText.Get(), params.header);
    BuiltInLook::SetShown(headerText.Get(), header);
    BuiltInLook::SetShown(backButton2.Get(), params.backButton2);
    if (engine::Text* description = descriptionText.Get(); description != nullptr && header) {
        engine::RectTransform* rect = engine::RectTransform::Of(description->gameObject());
        rect->SetAnchoredPosition(island_message::kDescriptionUnderHeaderAt);
        rect->SetSizeDelta(island_message::kDescriptionUnderHeaderSize);
    }
}

void AdventureUIMessageDialog::Close() {
    SetUpdateWanted(false);
    gameObject().SetActive(false);
}

// Also false while a parent is inactive, even if the dialog itself was never closed.
bool AdventureUIMessageDialog::isShown() const { return gameObject().activeInHierarchy(); }

void AdventureUIMessageDialog::Update() {
    if (!m_Data.hasTimer) {
        SetUpdateWanted(false);
        return;
    }
    // Computed anew from the end time rather than counted down, so slow or skipped updates add no
    // drift.
    const double left = m_Data.timerEndTime - TimeManager::currentTime();
    if (left <= 0) {
        Close();
        return;
    }
    WriteCountdown(left);
}

// Called with a positive time left. 12.9 and 12.1 both floor to 12, so the second call returns
// early; 11.98 gives 11 and the text is formatted again.
void AdventureUIMessageDialog::WriteCountdown(double left) {
    const auto second = static_cast<long long>(std::floor(left));
    if (second == m_WrittenSecond) {
        return;
    }
    m_WrittenSecond = second;
    // Kept in m_Data as well, so data() reports the text on screen.
    m_Data.description =
        LocalizationManager::GetText(m_Data.localeTimeString, MainManagerFormatters::SecondsAuto2MaxNoLeadingZeroes(left));
    BuiltInLook::SetText(descriptionText.Get(), m_Data.description);
}

}  // namespace Adventures::UIComponents
