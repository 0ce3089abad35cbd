/*
 * Clears, in one call, static state that would otherwise last as long as the process and reach the
 * next test run in it. The engine, the request manager and the main manager are not among the
 * classes reset here; ResetEngine and ResetColdStartState cover those. The list is kept by hand,
 * so a further subsystem whose state must not carry over needs its own line.
 */
#pragma once

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"

namespace testsupport {

// The class-level state of the subsystems the request facade reaches, and the
// record of those reached but not in the client.
inline void ResetFacadeOwners() {
    NotInClient::ResetStaticParams();
    QuestsManager::ResetStaticParams();
    OrderBoardBehaviour::ResetStaticParams();
    ShipOrdersBehaviour::ResetStaticParams();
    DirigibleBehaviour::ResetStaticParams();
    HelpUIBehaviour::ResetStaticParams();
    CoopHouseBehaviour::ResetStaticParams();
    // The event helper in CoopEventRecord.h fills in a configuration only when none is held.
    CoopEventBehaviour::ResetStaticParams();
    AutoBuildingBehaviour::ResetStaticParams();
    DecorationLifeTimeBehaviour::ResetStaticParams();
    BalloonSellerBehaviour::ResetStaticParams();
    PostmanBehaviour::ResetStaticParams();
    SanctuaryOrdersManager::ResetStaticParams();
    SanctuaryAnimalOrdersManager::ResetStaticParams();
}

}  // namespace testsupport
