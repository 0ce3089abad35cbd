#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Adventures::UIComponents {

// The island's message dialog: a dimmed screen, a panel with an optional
// header, the description and an ok button that closes it (and then runs
// the dialog's ok action), and, when asked, a second close button in the
// panel's corner. With a timer the description counts down to its end
// through the text key's "{0}", written again only when the whole second
// changes, and the message closes once the time has run out. Made by the
// adventure UI manager on first use; a second message replaces the one shown.
class AdventureUIMessageDialog : public engine::Component {
public:
    // What a window of the island's queue shows (the quest block notice).
    struct WindowParams {
        std::string header;
        std::string description;
        std::string okText;
        // Runs after the ok button closed the dialog; none: it only closes.
        std::function<void()> OnOk;
        // Shows the corner close button.
        bool backButton2 = false;
    };

    struct Data {
        std::string description;
        std::string okText;
        // Dim the screen behind the panel.
        bool curtain = true;
        // The description is a countdown to timerEndTime (server seconds);
        // localeTimeString's "{0}" receives the time left.
        bool hasTimer = false;
        double timerEndTime = 0.0;
        std::string localeTimeString;
    };

    // Builds the look under `parent` (stretched over it) and hides it.
    static AdventureUIMessageDialog* Create(engine::GameObject& parent);

    void Show(Data data);
    // Opens the dialog with these texts in its turn among the island's
    // windows (at once when the island has no window manager); asked again
    // while it waits, the newer texts are shown.
    void SetData(WindowParams params);
    void Close();
    bool isShown() const;
    const Data& data() const { return m_Data; }

    engine::Ref<engine::Image> curtain;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Button> backButton2;

protected:
    void Update() override;

private:
    void WriteCountdown(double left);
    void ShowParams();

    Data m_Data;
    WindowParams m_Params;
    bool m_Waiting = false;
    std::function<void()> m_OnOk;
    long long m_WrittenSecond = -1;
    engine::Subscription m_OkClick;
    engine::Subscription m_BackClick;
};

}  // namespace Adventures::UIComponents
