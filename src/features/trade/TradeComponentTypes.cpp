#include "src/features/trade/TradeComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"

void TradeComponentTypes::Register() {
    engine::ComponentTypes::Register<IslandContainerBehaviour>("IslandContainerBehaviour");
    engine::ComponentTypes::Register<IslandObjectBehaviour>("IslandObjectBehaviour");
    engine::ComponentTypes::Register<IslandTraderBehaviour>("IslandTraderBehaviour");
    engine::ComponentTypes::Register<MarketStandBehaviour>("MarketStandBehaviour");
}
