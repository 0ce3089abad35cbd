#include "src/ui/MessageDialogByDataUIBehaviour.h"

#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/UIManager.h"

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

void SetLabel(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        TextUtil::SetText(label, text);
    }
}

}  // namespace

void MessageDialogByDataUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void MessageDialogByDataUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText && !descriptionText && !okButton) {
        const MessageDialogLook::Parts parts = MessageDialogLook::Build(window, MessageDialogLook::Form::ByData);
        headerText = parts.headerText;
        descriptionText = parts.descriptionText;
        descriptionPanel = parts.descriptionPanel;
        buttonsPanel = parts.buttonsPanel;
        background = parts.background;
        okButton = parts.okButton;
        defaultButton = parts.defaultButton;
        defaultButton2 = parts.defaultButton2;
        backButton2 = parts.backButton2;
        window.UpdateVisuals();
    }
    Bind(window);
}

void MessageDialogByDataUIBehaviour::Bind(BaseUIBehaviour& window) {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    m_OriginCurtain = window.curtainImage;
    const engine::Ref<MessageDialogByDataUIBehaviour> self(this);
    const auto hides = [self]() {
        if (self) {
            self->Hide();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe(hides));
    }
    if (engine::Button* back2 = backButton2.Get()) {
        m_Subscriptions.push_back(back2->onClick().Subscribe(hides));
    }
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self]() {
            if (!self) {
                return;
            }
            if (Action action = self->OnOk) {
                action();
            }
            if (self) {
                self->Hide();
            }
        }));
    }
    for (engine::Button* alternative : {defaultButton.Get(), defaultButton2.Get()}) {
        if (alternative != nullptr) {
            m_Subscriptions.push_back(alternative->onClick().Subscribe([self]() {
                if (!self) {
                    return;
                }
                if (Action action = self->OnDefault) {
                    action();
                }
                if (self) {
                    self->Hide();
                }
            }));
        }
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self]() {
        if (self) {
            self->OnShowStart();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self]() {
        if (self) {
            self->OnHideEnd();
        }
    }));
    m_OkButtonText = MessageDialogLook::LabelOf(okButton.Get());
    m_DefaultButtonText = MessageDialogLook::LabelOf(defaultButton.Get());
    m_DefaultButton2Text = MessageDialogLook::LabelOf(defaultButton2.Get());
    if (!descriptionPanel && descriptionText) {
        if (engine::GameObject* parent = descriptionText->gameObject().parent()) {
            descriptionPanel = engine::RectTransform::Of(*parent);
        }
    }
    if (engine::RectTransform* panel = descriptionPanel.Get()) {
        descriptionDefaultPositionY = panel->position().y;
        descriptionDefaultSizeY = panel->sizeDelta().y;
    }
}

void MessageDialogByDataUIBehaviour::SetData(std::optional<Data> data) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    if (!data) {
        return;
    }
    if (currentData) {
        dataList.push_back(std::move(*data));
        return;
    }
    ShowData(std::move(*data));
}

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
    if (engine::Text* text = headerText.Get()) {
        TextUtil::SetText(text, header);
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetFontSize(descFontSize);
        text->SetResizeTextMaxSize(descFontSize);
        TextUtil::SetText(text, description);
        text->gameObject().SetActive(!description.empty());
        if (engine::RectTransform* panel = descriptionPanel.Get()) {
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            if (isTopPosition) {
                UIManager* ui = UIManager::Singleton();
                const engine::RectTransform* canvasRect = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
                const float canvasHeight = canvasRect != nullptr ? canvasRect->rect().height : 0.0f;
                const engine::Canvas* canvas = engine::Canvas::Of(panel->gameObject());
                const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
                panel->SetSizeDelta({panel->sizeDelta().x, descriptionTopSizeY});
                const engine::Vector3 at = panel->position();
                panel->SetPosition({at.x, (canvasHeight - descriptionTopPositionY) * scale, at.z});
            }
        }
    }
    if (currentData && currentData->hasTimer) {
        const engine::Ref<MessageDialogByDataUIBehaviour> self(this);
        m_PerSecond.Unsubscribe();
        if (TimeManager* clock = TimeManager::Singleton()) {
            m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self]() {
                if (self) {
                    self->PerSecondUpdate();
                }
            });
        }
        const std::uint64_t shown = m_Shown;
        PerSecondUpdate();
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
        panel->SetActive(!okText.empty() || !defaultText.empty());
        MessageDialogLook::LayOutButtons(*panel);
    }
    SetShown(backButton2.Get(), backButton2_);
    if (window != nullptr) {
        engine::Image* origin = m_OriginCurtain.Get();
        if (!curtain && origin != nullptr && !window->isActive()) {
            origin->SetEnabled(false);
        }
        window->curtainImage = curtain ? m_OriginCurtain : engine::Ref<engine::Image>();
    }
    OnOk = std::move(OnOk_);
    OnDefault = std::move(OnDefault_);
    HideCallback = std::move(HideCallback_);
    grassBehaviour = grassBehaviour_;
    if (window != nullptr) {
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
        HideCallback = currentData->HideCallback;
    }
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->ActivateSelection();
    }
}

void MessageDialogByDataUIBehaviour::OnHideEnd() {
    if (Action callback = HideCallback) {
        callback();
    }
    if (m_ShowAfterHide && currentData) {
        m_ShowAfterHide = false;
        Data next = *currentData;
        ShowData(std::move(next));
    }
}

void MessageDialogByDataUIBehaviour::Hide() {
    currentData.reset();
    m_ShowAfterHide = false;
    if (engine::Image* picture = background.Get()) {
        SetShown(picture, picture->sprite() != nullptr);
    }
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->DeactivateSelection();
    }
    grassBehaviour = nullptr;
    StopCountdown();
    BaseUIBehaviour* window = baseUI.Get();
    const bool hideRuns = window != nullptr && window->gameObject().activeInHierarchy();
    if (!hideRuns) {
        // Nothing on screen to close: the next record goes on at once.
        if (!dataList.empty()) {
            Data next = std::move(dataList.front());
            dataList.pop_front();
            ShowData(std::move(next));
        }
        return;
    }
    if (!dataList.empty()) {
        // The next record shows once this hide has ended, whether through the
        // queue or at once: shown earlier, the hide would take it off the
        // screen unseen. It is current already, so later records wait behind it.
        currentData = std::move(dataList.front());
        dataList.pop_front();
        ++m_Shown;
        m_ShowAfterHide = true;
    }
    if (!window->isHiding()) {
        window->Hide();
    }
}

void MessageDialogByDataUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}
