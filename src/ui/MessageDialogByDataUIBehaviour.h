#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/MessageDialogBaseUIBehaviour.h"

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
class MessageDialogByDataUIBehaviour : public MessageDialogBaseUIBehaviour {
public:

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
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<engine::Button> defaultButton2;
    engine::Ref<engine::Button> backButton2;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<engine::Text> m_DefaultButtonText;
    engine::Ref<engine::Text> m_DefaultButton2Text;
    std::deque<Data> dataList;
    std::optional<Data> currentData;

    // --- operations -------------------------------------------------------------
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
    void Hide() override;

private:
    void OnShowStart() override;
    void OnHideEnd() override;
    void StopCountdown();

    engine::Subscription m_PerSecond;
};
