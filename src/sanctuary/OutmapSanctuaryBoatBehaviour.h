#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

class BaseMapObjectBehaviour;

// The boat to the sanctuary, moored on the farm's outer map beside the
// sanctuary ship. It opens the short keeper orders window, and a shield over
// it tells while some keeper order can be delivered.
class OutmapSanctuaryBoatBehaviour : public engine::Component {
public:
    // The boat's template block: "shieldPrefab" and "shieldPosition".
    static constexpr const char* kTemplateBlock = "outmapSanctuaryBoat";
    static void ReadTemplateBlock(engine::GameObject& object, const engine::JSONNode& block,
                                  engine::ObjectTemplateBuilder::Problems& problems);

    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The shield's template (template data; null: the boat has none) and its
    // place under the visual component, from the boat's template.
    engine::JSONNode shieldPrefab;
    engine::Vector3 shieldPosition{};
    // The shield while it shows.
    engine::Ref<engine::GameObject> shieldObject;

    // The building's look, then the shield kept in step with the keeper's
    // ready orders for the farm's whole life.
    engine::Task<> InitializeContent();
    void OnUpdateOrderReadyCount();
    void CreateShield();
    void RemoveShield();
    // The map object's answer to a tap: the short keeper orders window.
    void HandleClick();

protected:
    // A boat made after the farm's start-up pass follows the orders too.
    void Start() override;

private:
    void FollowOrders();
    engine::Subscription m_OrdersChanged;
};
