/*
 * Makes the trade components known to the engine's templates by binding each class to its template
 * name and the "islandTrader" block to its reader. The reader copies the shadow settings onto the
 * trader component and reports bad input through the problem list.
 */
#include "src/features/trade/TradeComponentTypes.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"

namespace {

// The trader's shadow: its template and its shape, the scene's data.
void ReadIslandTrader(engine::GameObject& object, const engine::JSONNode& block,
                      engine::ObjectTemplateBuilder::Problems& problems) {
    // The component has to be on the object before its block is read; otherwise the block is
    // reported once and none of it is applied.
    IslandTraderBehaviour* trader = object.GetComponent<IslandTraderBehaviour>();
    if (trader == nullptr) {
        problems.Add("islandTrader", "has no island trader to set");
        return;
    }
    // Other keys are passed over without a report. A value of the wrong kind leaves the trader's
    // field as it was, and reading goes on with the next key.
    for (const auto& [key, value] : block.Children()) {
        if (key == "shadowParam") {
            if (value.IsObject()) {
                trader->shadowParam = MapObjectBehaviour::MapObjectShadowParam::From(value);
            } else {
                problems.Add(key, "is no shadow");
            }
        } else if (key == "shadowPrefab") {
            if (value.IsObject()) {
                trader->shadowPrefab = value.Clone();
            } else {
                problems.Add(key, "is no template");
            }
        }
    }
}

}  // namespace

void TradeComponentTypes::Register() {
    engine::ComponentTypes::Register<IslandContainerBehaviour>("IslandContainerBehaviour");
    engine::ComponentTypes::Register<IslandObjectBehaviour>("IslandObjectBehaviour");
    engine::ComponentTypes::Register<IslandTraderBehaviour>("IslandTraderBehaviour");
    engine::ComponentTypes::Register<MarketStandBehaviour>("MarketStandBehaviour");
    engine::ObjectTemplateBuilder::RegisterProperties("islandTrader", &ReadIslandTrader);
}
