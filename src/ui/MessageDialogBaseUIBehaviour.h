#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogLook.h"

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class GrassBehaviour;

// What every message dialog has in common: the header, the description and
// its panel, the picture, the ok button with two alternatives and a second
// close button, and the window component beside it whose show start and hide
// end it follows. The kinds differ in how they are filled and in what their
// alternatives are called; they close through their own Hide.
class MessageDialogBaseUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    using Sprite = std::shared_ptr<const engine::Sprite>;
    using Action = std::function<void()>;

    // --- scene references ----------------------------------------------------
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    // Around the description; its parent's rectangle when not set.
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::GameObject> buttonsPanel;
    // The picture.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> okButton;
    // The description panel's height and distance below the canvas top when
    // a dialog asks for the top position.
    float descriptionTopSizeY = 360.0f;
    float descriptionTopPositionY = 420.0f;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Image> m_OriginCurtain;
    engine::Ref<engine::Text> m_OkButtonText;
    Action OnOk;
    Action OnDefault;
    Action HideCallback;
    // Kept selected while the dialog shows.
    engine::Ref<GrassBehaviour> grassBehaviour;
    int descriptionDefaultPositionX = 1090;
    float descriptionDefaultPositionY = 0.0f;
    float descriptionDefaultSizeY = 0.0f;

    // --- operations -------------------------------------------------------------
    void PreInitialize(BaseUIBehaviour& window) override;
    virtual void Hide() = 0;
    // At once through the window component, outside the queues.
    void Show();

protected:
    // A dialog whose scene references are not set gets the built-in look of
    // its form; the parts come back so the kind can take its own buttons.
    // Nothing when the scene gave the references.
    std::optional<MessageDialogLook::Parts> AdoptLook(BaseUIBehaviour& window, MessageDialogLook::Form form);
    // Once: the back buttons close the dialog, ok runs OnOk and closes, both
    // alternatives run OnDefault and close, and the window's show start and
    // hide end reach OnShowStart and OnHideEnd. False when bound already.
    bool Bind(BaseUIBehaviour& window, engine::Button* secondBack, engine::Button* alternative,
              engine::Button* alternative2);
    // The header, and the description with its font size; the top position
    // moves the description panel below the canvas top. A fitter given is
    // switched off and the panel takes a fixed width at the bottom left.
    void FillTexts(const std::string& header, const std::string& description, int descFontSize,
                   bool isTopPosition, engine::ContentSizeFitter* fitter = nullptr);
    // Without a curtain the window dims nothing; a hidden window's curtain
    // image is switched off at once.
    void UseCurtain(BaseUIBehaviour& window, bool curtain);
    // The picture stays only with a sprite; the selected zone is let go.
    void ReleaseOnHide();
    void ActivateSelection();
    void RunHideCallback();

    virtual void OnShowStart() = 0;
    virtual void OnHideEnd() = 0;

    static void SetShown(engine::Component* component, bool shown);
    static void SetLabel(engine::Text* label, const std::string& text);

    // The kinds filled from records keep them in their `dataList` and
    // `currentData` and show one through their `ShowData`; these are their
    // first-in-first-out handling. A record arriving while one is current
    // waits; each hide brings the next.
    template <typename Dialog, typename Data>
    void QueueRecord(Dialog& dialog, std::optional<Data> data);
    // The record's part of the kind's Hide.
    template <typename Dialog>
    void HideRecord(Dialog& dialog);
    // The record's part of the hide end: a record made current while the
    // dialog was closing shows now.
    template <typename Dialog>
    void ShowRecordAfterHide(Dialog& dialog);

    // Counts the records made current, so a fill can tell whether its record
    // was hidden while it ran.
    std::uint64_t m_Shown = 0;
    // The current record waits for the hide of the one before it to end.
    bool m_ShowAfterHide = false;

private:
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

template <typename Dialog, typename Data>
void MessageDialogBaseUIBehaviour::QueueRecord(Dialog& dialog, std::optional<Data> data) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    if (!data) {
        return;
    }
    if (dialog.currentData) {
        dialog.dataList.push_back(std::move(*data));
        return;
    }
    dialog.ShowData(std::move(*data));
}

template <typename Dialog>
void MessageDialogBaseUIBehaviour::HideRecord(Dialog& dialog) {
    dialog.currentData.reset();
    m_ShowAfterHide = false;
    ReleaseOnHide();
    BaseUIBehaviour* window = baseUI.Get();
    const bool hideRuns = window != nullptr && window->gameObject().activeInHierarchy();
    if (!hideRuns) {
        // Nothing on screen to close: the next record goes on at once.
        if (!dialog.dataList.empty()) {
            auto next = std::move(dialog.dataList.front());
            dialog.dataList.pop_front();
            dialog.ShowData(std::move(next));
        }
        return;
    }
    if (!dialog.dataList.empty()) {
        // The next record shows once this hide has ended, whether through the
        // queue or at once: shown earlier, the hide would take it off the
        // screen unseen. It is current already, so later records wait behind it.
        dialog.currentData = std::move(dialog.dataList.front());
        dialog.dataList.pop_front();
        ++m_Shown;
        m_ShowAfterHide = true;
    }
    if (!window->isHiding()) {
        window->Hide();
    }
}

template <typename Dialog>
void MessageDialogBaseUIBehaviour::ShowRecordAfterHide(Dialog& dialog) {
    if (m_ShowAfterHide && dialog.currentData) {
        m_ShowAfterHide = false;
        auto next = *dialog.currentData;
        dialog.ShowData(std::move(next));
    }
}
