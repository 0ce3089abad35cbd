#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Image;
}

// The icon of the selected item (a seed, food, a tool, the harvest action)
// that follows the finger while the item is carried over the map. A building
// has no cursor: the building itself follows the finger.
class CursorUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::optional<std::string> m_SelectedNameId;

    // Shows the item's icon under the pointer, or hides the cursor for none.
    void selectedNameId(std::optional<std::string> name_id);
    const std::optional<std::string>& selectedNameId() const { return m_SelectedNameId; }
    // Where something flies from when it leaves the cursor.
    HudUIBehaviour::Icon icon() const;

    void Awake() override;
    // Follows the pointer the camera reports.
    void Update() override;

private:
    void Build();
};
