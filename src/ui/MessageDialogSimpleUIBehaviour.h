#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "src/ui/MessageDialogBaseUIBehaviour.h"

class GrassBehaviour;

// The simple dialog: a record with ok, no and yes buttons and a close button,
// shown at once through its window component, outside the queues. Records
// that arrive while one shows wait in a first-in-first-out list; the next
// one shows once the dialog before it has finished closing.
class MessageDialogSimpleUIBehaviour : public MessageDialogBaseUIBehaviour {
public:

    struct Data {
        std::string header;
        std::string description;
        std::string okText;
        std::string noButtonText;
        std::string yesButtonText;
        Action OnOk;
        // Run by the no and the yes button.
        Action OnDefault;
        // Carried, never run.
        Action OnDefault2;
        Action HideCallback;
        bool curtain = false;
        Sprite sprite;
        // The close button shows whenever the dialog has one, whatever this says.
        bool showCloseButton = false;
        int descFontSize = 44;
        bool isTopPosition = false;
        engine::Ref<GrassBehaviour> grassBehaviour;
        // The ok and yes labels get the same (the smaller) fitted size.
        bool isEqualFontSize = false;
    };

    // --- scene references ----------------------------------------------------
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> closeButton;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<engine::Text> m_noButtonText;
    engine::Ref<engine::Text> m_yesButtonText;
    std::deque<Data> dataList;
    std::optional<Data> currentData;

    void Initialize(BaseUIBehaviour& window) override;

    // Shows the record, or queues it behind the one shown; nothing for none.
    void SetData(std::optional<Data> data);
    // Makes the record current, fills the dialog and shows it at once.
    void ShowData(Data data);
    void Hide() override;

private:
    void OnShowStart() override;
    void OnHideEnd() override;

};
