#include "src/features/trade/TradeComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/trade/MarketStandBehaviour.h"

void TradeComponentTypes::Register() {
    engine::ComponentTypes::Register<MarketStandBehaviour>("MarketStandBehaviour");
}
