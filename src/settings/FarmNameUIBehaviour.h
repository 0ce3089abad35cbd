#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The farm-name window: a title, a few words, a one-line field for the
// farm's name and the OK button that keeps it. The first-run tutorial opens
// it to ask for a name; later the settings window opens it for a change and
// gets the player back when it closes.
//
// OK is usable exactly while the field holds some text, so an empty name is
// never kept. OK keeps the name in the player's record and sends the record;
// the close cross (and the back key) leaves the name as it was.
class FarmNameUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // The longest name the field takes, in characters: it shows whole on the
    // farm's sign and in the neighbours' lists.
    static constexpr int kNameCharacterLimit = 24;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // OK is usable exactly when `value` is not empty; runs on every change
    // of the field.
    void UpdateButton(const std::string& value);
    // Puts the focus into the field and opens the device keyboard; nothing
    // when the field already takes input. A field that refuses is written to
    // the error log.
    void InputFieldSelect();

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> titleText, decsText;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnStartShow();
    void ShowPlaceholder(const std::string& value);
    // Back to the settings window when no tutorial runs, the curtain kept
    // between the two; the window hides either way. False when it was
    // already going.
    bool Leave();
    void Ok();

    engine::Ref<engine::Text> m_ButtonText, m_NameText, m_Placeholder;
    engine::Ref<engine::Button> m_CloseButton;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
