#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

// Shows an input field's placeholder exactly while the field is empty and not
// being edited.
class PlaceholderUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> placeholderGameObject;

protected:
    void Update() override;
};
