#pragma once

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

// The island's message over its windows: a dimmed screen, a panel with the
// description and an ok button that closes it. With a timer the
// description counts down to its end through the text key's "{0}", written
// again only when the whole second changes, and the message closes once the
// time has run out. Made by the adventure UI manager on first use; a second
// message replaces the one shown.
class AdventureUIMessageDialog : public engine::Component {
public:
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
    void Close();
    bool isShown() const;
    const Data& data() const { return m_Data; }

    engine::Ref<engine::Image> curtain;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;

protected:
    void Update() override;

private:
    void WriteCountdown(double left);

    Data m_Data;
    long long m_WrittenSecond = -1;
    engine::Subscription m_OkClick;
};

}  // namespace Adventures::UIComponents
