/*
 * Common ground of message dialogs: it ties a window to its texts, buttons and curtain. AdoptLook
 * has to come before Bind when the parts are to be built in code, because Bind subscribes to the
 * OK button and measures the description panel as they are at that moment. Only the first Bind has
 * an effect. FillTexts, UseCurtain and ReleaseOnHide then work on the parts and the curtain
 * remembered there.
 */
#include "src/ui/MessageDialogBaseUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/WindowBindings.h"

void MessageDialogBaseUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

std::optional<MessageDialogLook::Parts> MessageDialogBaseUIBehaviour::AdoptLook(BaseUIBehaviour& window,
                                                                                MessageDialogLook::Form form) {
    baseUI = &window;
    // One part already set is enough to count as a ready look. The empty result tells the caller
    // that nothing was built.
    if (headerText || descriptionText || okButton) {
        return std::nullopt;
    }
    MessageDialogLook::Parts parts = MessageDialogLook::Build(window, form);
    headerText = parts.headerText;
    descriptionText = parts.descriptionText;
    descriptionPanel = parts.descriptionPanel;
    buttonsPanel = parts.buttonsPanel;
    background = parts.background;
    okButton = parts.okButton;
    // The window fades what it collected: the new parts too.
    window.UpdateVisuals();
    return parts;
}

bool MessageDialogBaseUIBehaviour::Bind(BaseUIBehaviour& window, engine::Button* secondBack,
                                        engine::Button* alternative, engine::Button* alternative2) {
    // A second call would subscribe every handler again, and one click would then run it twice.
    if (m_Bound) {
        return false;
    }
    m_Bound = true;
    // Remembered because UseCurtain may empty window.curtainImage; this copy is what lets it be
    // given back later.
    m_OriginCurtain = window.curtainImage;
    const engine::Ref<MessageDialogBaseUIBehaviour> self(this);
    // Null buttons are skipped, so callers pass null for the ones a dialog lacks.
    for (engine::Button* back : {window.backButton.Get(), secondBack}) {
        if (back != nullptr) {
            m_Subscriptions.push_back(
                WindowBindings::Calls(back->onClick(), self, &MessageDialogBaseUIBehaviour::Hide));
        }
    }
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(
            WindowBindings::RunsThenHides(ok->onClick(), self, &MessageDialogBaseUIBehaviour::OnOk));
    }
    for (engine::Button* button : {alternative, alternative2}) {
        if (button != nullptr) {
            m_Subscriptions.push_back(WindowBindings::RunsThenHides(
                button->onClick(), self, &MessageDialogBaseUIBehaviour::OnDefault));
        }
    }
    m_Subscriptions.push_back(
        WindowBindings::Calls(window.ShowAction, self, &MessageDialogBaseUIBehaviour::OnShowStart));
    m_Subscriptions.push_back(
        WindowBindings::Calls(window.HideCallback, self, &MessageDialogBaseUIBehaviour::OnHideEnd));
    m_OkButtonText = MessageDialogLook::LabelOf(okButton.Get());
    // Without a panel of its own, the description text's parent serves as one, and FillTexts will
    // then move and resize that parent.
    if (!descriptionPanel && descriptionText) {
        if (engine::GameObject* parent = descriptionText->gameObject().parent()) {
            descriptionPanel = engine::RectTransform::Of(*parent);
        }
    }
    // Taken while the panel still has its initial placement, since FillTexts can change both
    // values. The first is a position from position(), the second a height from sizeDelta().
    if (engine::RectTransform* panel = descriptionPanel.Get()) {
        descriptionDefaultPositionY = panel->position().y;
        descriptionDefaultSizeY = panel->sizeDelta().y;
    }
    return true;
}

void MessageDialogBaseUIBehaviour::FillTexts(const std::string& header, const std::string& description,
                                             int descFontSize, bool isTopPosition,
                                             engine::ContentSizeFitter* fitter) {
    if (engine::Text* text = headerText.Get()) {
        TextUtil::SetText(text, header);
    }
    engine::Text* text = descriptionText.Get();
    if (text == nullptr) {
        return;
    }
    // The upper limit for automatic resizing is set along with the font size, so resized text does
    // not grow past the requested size.
    text->SetFontSize(descFontSize);
    text->SetResizeTextMaxSize(descFontSize);
    TextUtil::SetText(text, description);
    // An empty description hides only the text object; the panel is still laid out below.
    text->gameObject().SetActive(!description.empty());
    engine::RectTransform* panel = descriptionPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // The fitter is switched off first, as it would otherwise overwrite the fixed width. The
    // height is kept, and the anchors collapse to the parent's lower left corner so that the size
    // no longer depends on the parent's.
    if (fitter != nullptr) {
        fitter->SetEnabled(false);
        panel->SetSizeDelta({1100.0f, panel->sizeDelta().y});
        panel->SetPivot({0.0f, 0.5f});
        panel->SetAnchorMin({0.0f, 0.0f});
        panel->SetAnchorMax({0.0f, 0.0f});
    }
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    if (isTopPosition) {
        UIManager* ui = UIManager::Singleton();
        const engine::RectTransform* canvasRect = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
        const float canvasHeight = canvasRect != nullptr ? canvasRect->rect().height : 0.0f;
        const engine::Canvas* canvas = engine::Canvas::Of(panel->gameObject());
        // A missing canvas or a factor of 0 counts as 1, so the position below is not multiplied
        // down to 0.
        const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        panel->SetSizeDelta({panel->sizeDelta().x, descriptionTopSizeY});
        const engine::Vector3 at = panel->position();
        // descriptionTopPositionY is a distance from the canvas top, while y grows upward: canvas
        // height 1080, distance 200 and scale 1.5 give (1080 - 200) * 1.5 = 1320. Only y changes.
        panel->SetPosition({at.x, (canvasHeight - descriptionTopPositionY) * scale, at.z});
    }
}

void MessageDialogBaseUIBehaviour::UseCurtain(BaseUIBehaviour& window, bool curtain) {
    engine::Image* origin = m_OriginCurtain.Get();
    // Once the reference is taken away the window no longer reaches this image, so it is disabled
    // here first. While the window is active the image is left as it is.
    if (!curtain && origin != nullptr && !window.isActive()) {
        origin->SetEnabled(false);
    }
    window.curtainImage = curtain ? m_OriginCurtain : engine::Ref<engine::Image>();
}

void MessageDialogBaseUIBehaviour::ReleaseOnHide() {
    if (engine::Image* picture = background.Get()) {
        // An image without a sprite would draw as a plain rectangle, so the background stays
        // visible only when it has one.
        SetShown(picture, picture->sprite() != nullptr);
    }
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->DeactivateSelection();
    }
    // Dropped after the deselection, so a later ActivateSelection does nothing until another grass
    // is assigned.
    grassBehaviour = nullptr;
}

void MessageDialogBaseUIBehaviour::ActivateSelection() {
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->ActivateSelection();
    }
}

void MessageDialogBaseUIBehaviour::RunHideCallback() {
    // The callback runs from a copy, so it may replace or clear HideCallback without destroying
    // the function being executed. An empty one is skipped.
    if (Action callback = HideCallback) {
        callback();
    }
}

void MessageDialogBaseUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

// Accepts null, so callers can pass optional parts unchecked; it switches the whole game object,
// not just the component.
void MessageDialogBaseUIBehaviour::SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

void MessageDialogBaseUIBehaviour::SetLabel(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        TextUtil::SetText(label, text);
    }
}
