#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"

// The tools panel over the object being placed or moved (apply, rotate,
// cancel, sell, to inventory). Its layout and buttons come with the map
// interaction; today it holds the object it is open for and the parts the
// camera's pointer input reads.
class ToolsUIBehaviour : public engine::Component {
public:
    // The panel's object; none while the panel is closed.
    engine::Ref<MapObjectBehaviour> m_MapObjectBehaviour;
    // Its blocker under the object: pressed while a press began on it.
    engine::Ref<RaycastBlockerUIBehaviour> raycastBlockerUIBehaviour;
    engine::Ref<engine::Button> cancelButton;

    MapObjectBehaviour* mapObjectBehaviour() const { return m_MapObjectBehaviour.Get(); }
    // Opens the panel for the object, or closes it for none.
    void mapObjectBehaviour(MapObjectBehaviour* object);
};
