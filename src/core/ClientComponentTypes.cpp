/*
 * Fills the registries that object templates draw their component types from, by calling one
 * registration function per subsystem folder. The functions sit in a constant array of plain
 * pointers, so nothing is registered until Register is called at client start, and the array's
 * order is the order of registration. A new subsystem joins in by adding its function to that
 * array.
 */
#include "src/core/ClientComponentTypes.h"

#include <array>

#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/UIComponentTypes.h"
#include "src/adventure/competition/AdventureCompetitionComponentTypes.h"
#include "src/adventure/objects/AdventureObjectKinds.h"
#include "src/bank/BankComponentTypes.h"
#include "src/coop/event/CoopEventComponentTypes.h"
#include "src/events/competitions/EventCharacterComponentTypes.h"
#include "src/coop/team/CoopTeamComponentTypes.h"
#include "src/events/competitions/EventWindowComponentTypes.h"
#include "src/events/season/HolidayGiftComponentTypes.h"
#include "src/farm/map/FarmMapComponentTypes.h"
#include "src/farm/objects/FarmObjectComponentTypes.h"
#include "src/farm/production/ProductionComponentTypes.h"
#include "src/farm/storage/StorageComponentTypes.h"
#include "src/features/orders/OrderComponentTypes.h"
#include "src/features/quests/QuestComponentTypes.h"
#include "src/features/social/SocialComponentTypes.h"
#include "src/features/trade/TradeComponentTypes.h"
#include "src/outmap/OutmapComponentTypes.h"
#include "src/sanctuary/SanctuaryComponentTypes.h"
#include "src/ui/UIComponentTypes.h"
#include "src/ui/hud/HudComponentTypes.h"

namespace {

// Each table registers the types of its own folder; no two name the same type.
constexpr std::array<void (*)(), 22> kTables{
    &engine::SceneComponentTypes::Register,
    &engine::UIComponentTypes::Register,
    &UIComponentTypes::Register,
    &HudComponentTypes::Register,
    &FarmMapComponentTypes::Register,
    &FarmObjectComponentTypes::Register,
    &ProductionComponentTypes::Register,
    &StorageComponentTypes::Register,
    &OrderComponentTypes::Register,
    &QuestComponentTypes::Register,
    &SocialComponentTypes::Register,
    &CoopEventComponentTypes::Register,
    &EventCharacterComponentTypes::Register,
    &BankComponentTypes::Register,
    &AdventureCompetitionComponentTypes::Register,
    &Adventures::AdventureObjectKinds::Register,
    &TradeComponentTypes::Register,
    &CoopTeamComponentTypes::Register,
    &EventWindowComponentTypes::Register,
    &OutmapComponentTypes::Register,
    &HolidayGiftComponentTypes::Register,
    &SanctuaryComponentTypes::Register,
};

}  // namespace

// Keeps no state of its own: a call walks the whole table from front to back, and a function that
// throws would leave the types of those after it unregistered.
void ClientComponentTypes::Register() {
    for (void (*table)() : kTables) {
        // The count in the array's type has to match the list: one entry too many does not
        // compile, while a shorter list leaves null pointers at the end that this call would run
        // into.
        table();
    }
}
