#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace island_message {

constexpr engine::Vector2 kPanelSize{760.f, 360.f};
constexpr engine::Color kCurtain{0.f, 0.f, 0.f, 0.45f};
// The island's notices: the deep blue panel of the no-bombs notice.
constexpr engine::Color kPanel{0.12f, 0.16f, 0.24f, 0.96f};
constexpr engine::Color kText{0.85f, 0.90f, 1.f, 1.f};
constexpr engine::Color kButton{0.30f, 0.62f, 0.28f, 1.f};

}  // namespace island_message
}  // namespace

AdventureUIMessageDialog* AdventureUIMessageDialog::Create(engine::GameObject& parent) {
    using namespace island_message;
    engine::GameObject* root = parent.CreateChild("MessageDialogOverWindows");
    BuiltInLook::Stretch(*root);
    auto* dialog = root->AddComponent<AdventureUIMessageDialog>();
    // The dimmed screen takes the taps meant for the island beneath.
    dialog->curtain = root->AddComponent<engine::Image>();
    dialog->curtain->SetColor(kCurtain);
    engine::GameObject* panel = root->CreateChild("Panel");
    BuiltInLook::Place(*panel, {0.f, 0.f}, kPanelSize);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    dialog->descriptionText =
        BuiltInLook::AddText(*panel, "Description", {0.f, 50.f}, {kPanelSize.x - 60.f, 200.f}, 36, kText);
    dialog->okButton = BuiltInLook::LabelledButton(*panel, "OkButton", {0.f, -115.f}, {320.f, 100.f}, kButton,
                                                   &dialog->okButtonText);
    const engine::Ref<AdventureUIMessageDialog> self(dialog);
    dialog->m_OkClick = dialog->okButton->onClick().Subscribe([self] {
        if (AdventureUIMessageDialog* shown = self.Get()) {
            shown->Close();
        }
    });
    root->SetActive(false);
    return dialog;
}

void AdventureUIMessageDialog::Show(Data data) {
    m_Data = std::move(data);
    m_WrittenSecond = -1;
    if (engine::Image* dim = curtain.Get()) {
        // Transparent without a curtain: the taps are still the dialog's.
        dim->SetColor(m_Data.curtain ? island_message::kCurtain : engine::Color{0.f, 0.f, 0.f, 0.f});
    }
    BuiltInLook::SetText(descriptionText.Get(), m_Data.description);
    BuiltInLook::SetText(okButtonText.Get(), m_Data.okText);
    if (engine::Button* ok = okButton.Get()) {
        ok->gameObject().SetActive(!m_Data.okText.empty());
    }
    gameObject().SetActive(true);
    // Over whatever the canvas shows already.
    gameObject().SetSiblingIndex(static_cast<std::size_t>(-1));
    if (m_Data.hasTimer) {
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

void AdventureUIMessageDialog::Close() {
    SetUpdateWanted(false);
    gameObject().SetActive(false);
}

bool AdventureUIMessageDialog::isShown() const { return gameObject().activeInHierarchy(); }

void AdventureUIMessageDialog::Update() {
    if (!m_Data.hasTimer) {
        SetUpdateWanted(false);
        return;
    }
    const double left = m_Data.timerEndTime - TimeManager::currentTime();
    if (left <= 0) {
        Close();
        return;
    }
    WriteCountdown(left);
}

void AdventureUIMessageDialog::WriteCountdown(double left) {
    const auto second = static_cast<long long>(std::floor(left));
    if (second == m_WrittenSecond) {
        return;
    }
    m_WrittenSecond = second;
    m_Data.description =
        LocalizationManager::GetText(m_Data.localeTimeString, MainManagerFormatters::SecondsAuto2MaxNoLeadingZeroes(left));
    BuiltInLook::SetText(descriptionText.Get(), m_Data.description);
}

}  // namespace Adventures::UIComponents
