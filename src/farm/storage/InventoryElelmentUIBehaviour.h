#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "src/farm/storage/RowIconLoader.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class InventoryUIBehaviour;

// One row of the inventory window: the object's icon, name and count. Its
// drags go to the list first (which scrolls once the window lets it), then
// to the window, which decides whether the drag takes the object out.
class InventoryElelmentUIBehaviour : public ScrollRectElementUIBehaviour,
                                     public engine::IBeginDragHandler,
                                     public engine::IEndDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IInitializePotentialDragHandler {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> nameText, countText;
    engine::Ref<InventoryUIBehaviour> window;
    std::string m_NameId;
    engine::Event<const engine::PointerEventData&, InventoryElelmentUIBehaviour&> DragAction;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(const engine::PointerEventData& data) override;

    // Starts placing the row's object out of the inventory, unless as many
    // as allowed already stand on the map.
    void Take();

    // The icon's load, superseded whenever the list shows another thing here.
    const RowIconLoader& iconLoad() const { return m_Icon; }

private:
    RowIconLoader m_Icon;
};
