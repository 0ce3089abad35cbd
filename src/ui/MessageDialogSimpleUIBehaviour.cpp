/*
 * Fills a dialog from one record and runs it through its window. SetData passes a record to
 * QueueRecord, while ShowData stores it as currentData, writes its texts, buttons and picture, and
 * then shows the window. OnShowStart takes the hide callback from the stored record again.
 * OnHideEnd runs that callback before ShowRecordAfterHide, so the finished record is settled
 * before another can take its place.
 */
#include "src/ui/MessageDialogSimpleUIBehaviour.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/services/TextUtil.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/UIManager.h"

void MessageDialogSimpleUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // When AdoptLook returns no parts, the button references keep the values they already had.
    if (const auto parts = AdoptLook(window, MessageDialogLook::Form::Simple)) {
        noButton = parts->noButton;
        yesButton = parts->yesButton;
        closeButton = parts->closeButton;
    }
    if (Bind(window, closeButton.Get(), noButton.Get(), yesButton.Get())) {
        m_noButtonText = MessageDialogLook::LabelOf(noButton.Get());
        m_yesButtonText = MessageDialogLook::LabelOf(yesButton.Get());
    }
}

void MessageDialogSimpleUIBehaviour::SetData(std::optional<Data> data) { QueueRecord(*this, std::move(data)); }

void MessageDialogSimpleUIBehaviour::ShowData(Data data) {
    currentData = std::move(data);
    m_ShowAfterHide = false;
    // Reads go to the stored record, because the parameter has been moved from.
    const Data& d = *currentData;
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        window->CheckIsInitialized();
    }
    FillTexts(d.header, d.description, d.descFontSize, d.isTopPosition);
    SetLabel(m_OkButtonText.Get(), d.okText);
    SetLabel(m_noButtonText.Get(), d.noButtonText);
    SetLabel(m_yesButtonText.Get(), d.yesButtonText);
    // Runs after the labels are written, and only if both have text: with ok at 30 and yes at 24,
    // both end at 24.
    if (d.isEqualFontSize && !d.okText.empty() && !d.yesButtonText.empty()) {
        engine::Text* ok = m_OkButtonText.Get();
        engine::Text* yes = m_yesButtonText.Get();
        if (ok != nullptr && yes != nullptr) {
            const int size = std::min(ok->fontSize(), yes->fontSize());
            ok->SetFontSize(size);
            yes->SetFontSize(size);
        }
    }
    SetShown(okButton.Get(), !d.okText.empty());
    SetShown(noButton.Get(), !d.noButtonText.empty());
    SetShown(yesButton.Get(), !d.yesButtonText.empty());
    SetShown(closeButton.Get(), true);
    if (engine::Image* picture = background.Get()) {
        picture->SetSprite(d.sprite);
        SetShown(picture, d.sprite != nullptr);
    }
    if (engine::GameObject* panel = buttonsPanel.Get()) {
        panel->SetActive(!d.okText.empty() || !d.noButtonText.empty());
        MessageDialogLook::LayOutButtons(*panel);
    }
    OnOk = d.OnOk;
    OnDefault = d.OnDefault;
    HideCallback = d.HideCallback;
    grassBehaviour = d.grassBehaviour;
    if (window != nullptr) {
        UseCurtain(*window, d.curtain);
        // Keeps x and puts y at half the screen height in whole units, so a height of 1081 gives
        // 540.
        window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
        window->Show();
    }
}

void MessageDialogSimpleUIBehaviour::OnShowStart() {
    HideCallback = currentData ? currentData->HideCallback : Action{};
    ActivateSelection();
}

void MessageDialogSimpleUIBehaviour::OnHideEnd() {
    RunHideCallback();
    ShowRecordAfterHide(*this);
}

void MessageDialogSimpleUIBehaviour::Hide() {
    HideRecord(*this);
}
