#include "src/ui/MessageDialogSimpleUIBehaviour.h"

#include <algorithm>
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
#include "src/farm/map/GrassBehaviour.h"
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

void MessageDialogSimpleUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void MessageDialogSimpleUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText && !descriptionText && !okButton) {
        const MessageDialogLook::Parts parts = MessageDialogLook::Build(window, MessageDialogLook::Form::Simple);
        headerText = parts.headerText;
        descriptionText = parts.descriptionText;
        descriptionPanel = parts.descriptionPanel;
        buttonsPanel = parts.buttonsPanel;
        background = parts.background;
        okButton = parts.okButton;
        noButton = parts.noButton;
        yesButton = parts.yesButton;
        closeButton = parts.closeButton;
        window.UpdateVisuals();
    }
    Bind(window);
}

void MessageDialogSimpleUIBehaviour::Bind(BaseUIBehaviour& window) {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    m_OriginCurtain = window.curtainImage;
    const engine::Ref<MessageDialogSimpleUIBehaviour> self(this);
    const auto hides = [self]() {
        if (self) {
            self->Hide();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe(hides));
    }
    if (engine::Button* close = closeButton.Get()) {
        m_Subscriptions.push_back(close->onClick().Subscribe(hides));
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
    for (engine::Button* alternative : {noButton.Get(), yesButton.Get()}) {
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
    m_noButtonText = MessageDialogLook::LabelOf(noButton.Get());
    m_yesButtonText = MessageDialogLook::LabelOf(yesButton.Get());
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

void MessageDialogSimpleUIBehaviour::SetData(std::optional<Data> data) {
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

void MessageDialogSimpleUIBehaviour::ShowData(Data data) {
    currentData = std::move(data);
    m_ShowAfterHide = false;
    const Data& d = *currentData;
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        window->CheckIsInitialized();
    }
    if (engine::Text* text = headerText.Get()) {
        TextUtil::SetText(text, d.header);
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetFontSize(d.descFontSize);
        text->SetResizeTextMaxSize(d.descFontSize);
        TextUtil::SetText(text, d.description);
        text->gameObject().SetActive(!d.description.empty());
        if (engine::RectTransform* panel = descriptionPanel.Get()) {
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            if (d.isTopPosition) {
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
    SetLabel(m_OkButtonText.Get(), d.okText);
    SetLabel(m_noButtonText.Get(), d.noButtonText);
    SetLabel(m_yesButtonText.Get(), d.yesButtonText);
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
        engine::Image* origin = m_OriginCurtain.Get();
        if (!d.curtain && origin != nullptr && !window->isActive()) {
            origin->SetEnabled(false);
        }
        window->curtainImage = d.curtain ? m_OriginCurtain : engine::Ref<engine::Image>();
        window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
        window->Show();
    }
}

void MessageDialogSimpleUIBehaviour::OnShowStart() {
    HideCallback = currentData ? currentData->HideCallback : Action{};
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->ActivateSelection();
    }
}

void MessageDialogSimpleUIBehaviour::OnHideEnd() {
    if (Action callback = HideCallback) {
        callback();
    }
    if (m_ShowAfterHide && currentData) {
        m_ShowAfterHide = false;
        Data next = *currentData;
        ShowData(std::move(next));
    }
}

void MessageDialogSimpleUIBehaviour::Hide() {
    currentData.reset();
    m_ShowAfterHide = false;
    if (engine::Image* picture = background.Get()) {
        SetShown(picture, picture->sprite() != nullptr);
    }
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->DeactivateSelection();
    }
    grassBehaviour = nullptr;
    BaseUIBehaviour* window = baseUI.Get();
    const bool hideRuns = window != nullptr && window->gameObject().activeInHierarchy();
    if (!hideRuns) {
        if (!dataList.empty()) {
            Data next = std::move(dataList.front());
            dataList.pop_front();
            ShowData(std::move(next));
        }
        return;
    }
    if (!dataList.empty()) {
        // Shown at once before this hide, the next record would be hidden
        // with it unseen: it shows when the hide ends, current already.
        currentData = std::move(dataList.front());
        dataList.pop_front();
        m_ShowAfterHide = true;
    }
    if (!window->isHiding()) {
        window->Hide();
    }
}

void MessageDialogSimpleUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}
