#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/ui/HintUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
class ItemProgressElementUIBehaviour;
class ShipOrdersArrivedUIBehaviour;
class TargetUIBehaviour;

// One place of the arrived ship's grid of orders (4 rows by 3 columns,
// counted down each column). It shows the slot its index falls on for the
// trip's number of orders: its goods against what the player holds, whether
// the order is filled, marked for help or filled by another player, and, for
// a helped order on the own farm, the button that thanks that player.
class ShipOrderElementUIBehaviour : public engine::Component {
public:
    // Opacity of the background of a place without goods.
    static constexpr float BACKGROUND_ALPHA_DEC = 0.5f;

    // The slot the place at that index shows with that many orders; -1 for none.
    static int SlotFor(int positionId, int orderCount);

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Image> background;
    engine::Ref<ItemProgressElementUIBehaviour> itemProgressUI;
    engine::Ref<engine::Button> thankButton;
    engine::Ref<engine::GameObject> normalMarker;
    engine::Ref<engine::GameObject> helpedMarker;
    engine::Ref<engine::Text> helpedMarkerText;
    engine::Ref<engine::GameObject> helpingPlayerMarker;
    engine::Ref<engine::RectTransform> helpingPlayerRect;
    engine::Ref<engine::RawImage> helpedAvatar;
    engine::Ref<engine::Text> helpedText;
    engine::Ref<engine::GameObject> filledMarker;
    engine::Ref<engine::Text> filledMarkerText;
    engine::Ref<engine::GameObject> thankMarker;
    // The picture the flying thank-you rises with.
    std::string thankIconText = "ui_ship_thanks";
    engine::Ref<engine::GameObject> progressMarker;
    engine::Ref<engine::GameObject> helpMarker;
    engine::Ref<engine::GameObject> readyMarker;
    engine::Ref<TargetUIBehaviour> targetUI;
    HintUIBehaviour::PositionConstraintsType hintConstraintsType = HintUIBehaviour::PositionConstraintsType::None;

    // Once, from the arrived window's set-up.
    void Initialize(ShipOrdersArrivedUIBehaviour& owner, int positionId);
    // Shows the place's order.
    void UpdateValues();
    // The order can be filled now from the holdings.
    bool CanBeCompleted() const;
    void OnHintShowHandler();
    // The thank button.
    void Thank();

    int m_PositionId = 0;
    int m_OrderId = -1;
    std::optional<ShipOrdersBehaviour::Order> order;
    bool m_Visiting = false;

    // The order shown, not filled.
    bool ShowsOpenOrder() const { return order && !order->isCompleted; }

private:
    std::optional<MainManager::Item> Goods() const;

    engine::Ref<ShipOrdersArrivedUIBehaviour> m_Owner;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::RoutineHandle m_BackgroundFade;
};
