#include "src/adventure/travel/AdventureCompleteBonus.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureCompleteBonus::ParseBonusCost(const engine::JSONNode& /*materials*/,
                                            const engine::JSONNode& /*eventMaterials*/) {
    NotInClient::Reached("Adventures::AdventureCompleteBonus::ParseBonusCost");
}

void AdventureCompleteBonus::ExtraParseBonusCost(const engine::JSONNode& /*eventMaterials*/) {
    NotInClient::Reached("Adventures::AdventureCompleteBonus::ExtraParseBonusCost");
}

void AdventureCompleteBonus::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureCompleteBonus::ResetStaticParams");
}

}  // namespace Adventures
