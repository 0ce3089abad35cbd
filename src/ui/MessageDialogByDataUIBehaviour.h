#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class GrassBehaviour;

// The dialog filled from a record. Records that arrive while one shows wait
// in a first-in-first-out list; each hide brings the next, so the dialog
// stays busy until the list is empty. A record may carry a countdown that
// rewrites the description every second and closes the dialog when it runs
// out; an expired record is never shown.
//
// A record is shown through the registry's queue, or at once through the
// window component when it asks for needShowNow. A waiting needShowNow
// record is shown once the dialog before it has finished closing.
class MessageDialogByDataUIBehaviour : public engine::Component,
                                       public BaseUIBehaviour::IPreInitialize,
                                       public BaseUIBehaviour::IInitialize {
public:
    using Sprite = std::shared_ptr<const engine::Sprite>;
    using Action = std::function<void()>;

    struct Data {
        std::string header;
        std::string description;
        // The ok button shows only with a text.
        std::string okText;
        std::string defaultText;
        std::string defaultText2;
        Action OnOk;
        // Run by both alternative buttons.
        Action OnDefault;
        // Carried, never run.
        Action OnDefault2;
        // Run when the dialog's hide transition ends.
        Action HideCallback;
        // Dim the screen behind the dialog.
        bool curtain = false;
        Sprite sprite;
        bool backButton2 = false;
        int descFontSize = 44;
        bool isTopPosition = false;
        engine::Ref<GrassBehaviour> grassBehaviour;
        // The description is a countdown to timerEndTime (server seconds);
        // localeTimeString's "{0}" receives the time left.
        bool hasTimer = false;
        double timerEndTime = 0.0;
        std::string localeTimeString;
        // Show at once, outside the window queue.
        bool needShowNow = false;
    };

    // --- scene references ----------------------------------------------------
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::GameObject> buttonsPanel;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<engine::Button> defaultButton2;
    engine::Ref<engine::Button> backButton2;
    float descriptionTopSizeY = 360.0f;
    float descriptionTopPositionY = 420.0f;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Image> m_OriginCurtain;
    engine::Ref<engine::Text> m_OkButtonText;
    engine::Ref<engine::Text> m_DefaultButtonText;
    engine::Ref<engine::Text> m_DefaultButton2Text;
    Action OnOk;
    Action OnDefault;
    Action HideCallback;
    engine::Ref<GrassBehaviour> grassBehaviour;
    std::deque<Data> dataList;
    std::optional<Data> currentData;
    int descriptionDefaultPositionX = 1090;
    float descriptionDefaultPositionY = 0.0f;
    float descriptionDefaultSizeY = 0.0f;

    // --- operations -------------------------------------------------------------
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Shows the record, or queues it behind the one shown; nothing for none.
    void SetData(std::optional<Data> data);
    // Makes the record current and fills the dialog with it.
    void ShowData(Data data);
    void SetBase(const std::string& header, const std::string& description, const std::string& okText,
                 const std::string& defaultText, const std::string& defaultText2, Action OnOk, Action OnDefault,
                 Action OnDefault2, Action HideCallback, bool curtain, Sprite sprite, bool backButton2,
                 int descFontSize, bool isTopPosition, GrassBehaviour* grassBehaviour);
    // One step of the countdown (the clock's once-a-second tick).
    void PerSecondUpdate();
    void Hide();
    void Show();

private:
    void OnShowStart();
    void OnHideEnd();
    void Bind(BaseUIBehaviour& window);
    void StopCountdown();

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_PerSecond;
    // Counts the records made current, so a fill can tell whether its record
    // was hidden while it ran.
    std::uint64_t m_Shown = 0;
    // The current record waits for the hide of the one before it to end.
    bool m_ShowAfterHide = false;
};
