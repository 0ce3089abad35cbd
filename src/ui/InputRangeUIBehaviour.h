#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"

class ItemCountElementUIBehaviour;

// Chooses an integer within a range with a minus and a plus button. The value
// reads as a number ("x" and the value, or value "/" maximum), as the
// localised text of one of a list of keys, or as one of a list of icons.
// With a hold delay, a held button steps again every `delay` seconds, each
// repeat larger by `step` up to `limitK` x `step`.
//
// The presses of a held button reach this component as the handler above the
// buttons' graphics: the buttons sit under its object and carry no pointer
// handler of their own.
class InputRangeUIBehaviour : public engine::Component {
public:
    enum class DefaultValue { Min = 0, Start = 1, Middle = 2, Max = 3 };

    // Editor fields.
    int start = 0;
    int step = 2;
    DefaultValue defaultValue = DefaultValue::Min;
    bool hasX = false;
    bool hasGrayscale = false;
    bool onlyValue = false;
    engine::Ref<engine::Image> itemImage;
    float delay = 0.0f;
    float limitK = 0.0f;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Button> decButton;
    engine::Ref<engine::Button> incButton;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Button> itemImageButton;
    engine::Ref<ItemCountElementUIBehaviour> itemCountElementUIBehaviour;

    std::function<void(int)> OnValueChanged;

    // Wires the buttons; each owner calls it once before Set.
    void Initialize();
    void Set(int min, int max);
    void SetKeys(std::vector<std::string> keys);
    void SetIcons(std::vector<std::string> icons);

    int inputValue() const { return m_InputValue; }
    void SetInputValue(int value);
    int prevValue() const { return m_PrevValue; }
    const std::string& nameId() const { return m_NameId; }
    // An empty id is no item.
    void SetNameId(const std::string& nameId);
    const std::string& prevNameId() const { return m_PrevNameId; }
    MainManager::Item item() const;

    int min() const { return m_Min; }
    int max() const { return m_Max; }
    int lastStep() const { return m_Step; }

    // One repeat request from a held button, `time` seconds into the hold.
    void HoldAction(bool dec, float time);
    void ClickAction(bool dec, float time);

private:
    // With a repeat delay, the button's state graphic reports each frame of
    // a press to HoldAction.
    void HoldFrom(engine::Button* button, bool dec);
    void OnItemImageClick();

    int m_Min = 0;
    int m_Max = 0;
    int m_InputValue = 0;
    int m_PrevValue = 0;
    std::string m_NameId;
    std::string m_PrevNameId;
    int m_Step = 0;
    float m_ClickTS = 0.0f;
    std::optional<std::vector<std::string>> m_Keys;
    std::optional<std::vector<std::string>> m_Icons;

    std::vector<engine::Subscription> wiring_;
};
