#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "src/core/Item.h"
#include "src/farm/storage/RowIconLoader.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RaycastBlockerUIBehaviour;
class RubyApproveBehaviour;
class ShopUIBehaviour;

// One card of the shop's grid: the thing's picture, name and price, how
// many the player owns against how many are allowed, and why it cannot be
// bought yet. Its blocker catches the pointer only while the card is open to
// buying; the window reads it to refuse the purchase of a locked card.
class ShopElementUIBehaviour : public ScrollRectElementUIBehaviour,
                               public engine::IBeginDragHandler,
                               public engine::IEndDragHandler,
                               public engine::IDragHandler,
                               public engine::IInitializePotentialDragHandler {
public:
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::GameObject> costGameObject;
    engine::Ref<engine::Image> siloImage;
    engine::Ref<engine::RectTransform> timePanel, countPanel, startDragArea;
    engine::Ref<engine::Text> nameText, costText, countText, requireText, timeText;
    engine::Ref<ShopUIBehaviour> window;
    std::string name_type;
    engine::Ref<ItemCountElementUIBehaviour> m_PriceElement;
    engine::Ref<ItemProgressElementUIBehaviour> m_TokenPriceElement;
    engine::Ref<RaycastBlockerUIBehaviour> m_RaycastBlockerUIBehaviour;
    engine::Event<const engine::PointerEventData&, ShopElementUIBehaviour&> DragAction;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    const std::string& full_name_id() const { return m_FullNameId; }
    void full_name_id(const std::string& value);
    void Buy();
    void ChangePositionOfTextByUpdatePriceItem(ItemCountElementUIBehaviour& itemElement, const MainManager::Item& item);
    bool isRaycastTarget() const;
    engine::Button* m_Button() const;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(const engine::PointerEventData& data) override;

    // What the last filling found, for the tests' and the tutorial's reading.
    bool locked() const { return m_Locked; }
    bool atLimit() const { return m_AtLimit; }
    // The requirement text's key and parameter as filled (empty when none).
    const std::string& requireKey() const { return m_RequireKey; }
    // The picture's load, superseded whenever the grid shows another thing here.
    const RowIconLoader& iconLoad() const { return m_Icon; }

private:
    RowIconLoader m_Icon;
    std::string m_FullNameId;
    bool m_Locked = false;
    bool m_AtLimit = false;
    std::string m_RequireKey;
};
