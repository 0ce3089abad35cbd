/*
 * Fills the dialog from one record at a time. SetData queues a record or passes it to ShowData,
 * which stores it in currentData and hands its fields to SetBase; SetBase fills the parts and asks
 * for the show. Hide, called by a button or by a countdown that has run out, gives up the record
 * and brings the next, and OnHideEnd shows one that had to wait for the closing transition.
 */
#include "src/ui/MessageDialogByDataUIBehaviour.h"

#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/UIManager.h"

void MessageDialogByDataUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // The built-in buttons must be in place before Bind, which subscribes to whatever these
    // references hold at that moment.
    if (const auto parts = AdoptLook(window, MessageDialogLook::Form::ByData)) {
        defaultButton = parts->defaultButton;
        defaultButton2 = parts->defaultButton2;
        backButton2 = parts->backButton2;
    }
    // Bind returns true only the first time, so the labels are looked up once. SetBase writes its
    // texts through them.
    if (Bind(window, backButton2.Get(), defaultButton.Get(), defaultButton2.Get())) {
        m_DefaultButtonText = MessageDialogLook::LabelOf(defaultButton.Get());
        m_DefaultButton2Text = MessageDialogLook::LabelOf(defaultButton2.Get());
    }
}

void MessageDialogByDataUIBehaviour::SetData(std::optional<Data> data) { QueueRecord(*this, std::move(data)); }

// The count goes up before SetBase runs, so that a hide during the fill can be told from the
// record still being current. The held-back flag is cleared because the record is being shown now.
void MessageDialogByDataUIBehaviour::ShowData(Data data) {
    currentData = std::move(data);
    ++m_Shown;
    m_ShowAfterHide = false;
    const Data& d = *currentData;
    SetBase(d.header, d.description, d.okText, d.defaultText, d.defaultText2, d.OnOk, d.OnDefault, d.OnDefault2,
            d.HideCallback, d.curtain, d.sprite, d.backButton2, d.descFontSize, d.isTopPosition,
            d.grassBehaviour.Get());
}

void MessageDialogByDataUIBehaviour::SetBase(const std::string& header, const std::string& description,
                                             const std::string& okText, const std::string& defaultText,
                                             const std::string& defaultText2, Action OnOk_, Action OnDefault_,
                                             Action /*OnDefault2*/, Action HideCallback_, bool curtain,
                                             Sprite sprite, bool backButton2_, int descFontSize, bool isTopPosition,
                                             GrassBehaviour* grassBehaviour_) {
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        window->CheckIsInitialized();
    }
    FillTexts(header, description, descFontSize, isTopPosition);
    if (currentData && currentData->hasTimer) {
        const engine::Ref<MessageDialogByDataUIBehaviour> self(this);
        // Drops an earlier countdown first, so that two ticks never drive the same dialog.
        m_PerSecond.Unsubscribe();
        if (TimeManager* clock = TimeManager::Singleton()) {
            m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self]() {
                if (self) {
                    self->PerSecondUpdate();
                }
            });
        }
        const std::uint64_t shown = m_Shown;
        // Runs one step at once, so the time left is there from the start instead of after the
        // first tick, and a record that has already expired is caught here.
        PerSecondUpdate();
        // With m_Shown at 5 and an expired record, Hide either makes a waiting record current,
        // raising the count to 6, or leaves currentData empty. Going on would put the old record's
        // buttons and actions over the new one, and the string arguments refer to a record that is
        // already gone.
        if (shown != m_Shown || !currentData) {
            // Ran out before it was seen: its hide moved on without it.
            return;
        }
    }
    SetLabel(m_OkButtonText.Get(), okText);
    SetLabel(m_DefaultButtonText.Get(), defaultText);
    SetLabel(m_DefaultButton2Text.Get(), defaultText2);
    SetShown(okButton.Get(), !okText.empty());
    SetShown(defaultButton.Get(), !defaultText.empty());
    SetShown(defaultButton2.Get(), !defaultText2.empty());
    if (engine::Image* picture = background.Get()) {
        picture->SetSprite(sprite);
        SetShown(picture, sprite != nullptr);
    }
    if (engine::GameObject* panel = buttonsPanel.Get()) {
        // The row is laid out after the buttons were switched on or off above, because only the
        // active ones get a place.
        panel->SetActive(!okText.empty() || !defaultText.empty());
        MessageDialogLook::LayOutButtons(*panel);
    }
    SetShown(backButton2.Get(), backButton2_);
    if (window != nullptr) {
        UseCurtain(*window, curtain);
    }
    OnOk = std::move(OnOk_);
    OnDefault = std::move(OnDefault_);
    HideCallback = std::move(HideCallback_);
    grassBehaviour = grassBehaviour_;
    if (window != nullptr) {
        // Keeps x and sets y to half the screen height in whole numbers: a height of 1081 gives
        // 540.
        window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
        if (currentData && currentData->needShowNow) {
            window->Show();
        } else if (UIManager* ui = UIManager::Singleton()) {
            ui->Show(gameObject().name());
        }
    }
}

void MessageDialogByDataUIBehaviour::PerSecondUpdate() {
    TimeManager* clock = TimeManager::Singleton();
    if (!currentData || clock == nullptr) {
        return;
    }
    const double left = clock->GetLeftTime(currentData->timerEndTime);
    // Exactly zero counts as run out: 0.5 seconds left still rewrites the text, 0.0 closes the
    // dialog.
    if (left > 0.0) {
        if (engine::Text* text = descriptionText.Get()) {
            TextUtil::SetText(text, LocalizationManager::GetText(currentData->localeTimeString,
                                                                 MainManager::SecondsAuto2MaxNoLeadingZeroes(left)));
        }
        return;
    }
    StopCountdown();
    Hide();
}

void MessageDialogByDataUIBehaviour::StopCountdown() { m_PerSecond.Unsubscribe(); }

void MessageDialogByDataUIBehaviour::OnShowStart() {
    if (currentData) {
        // Takes the callback from the record that is current as the show starts, so the one run at
        // the hide end belongs to the record on screen.
        HideCallback = currentData->HideCallback;
    }
    ActivateSelection();
}

void MessageDialogByDataUIBehaviour::OnHideEnd() {
    // The callback of the closed record must run first, since showing the next record overwrites
    // HideCallback.
    RunHideCallback();
    ShowRecordAfterHide(*this);
}

void MessageDialogByDataUIBehaviour::Hide() {
    // Must come before HideRecord, which may show the next record straight away; stopping
    // afterwards would end that record's new countdown.
    StopCountdown();
    HideRecord(*this);
}
