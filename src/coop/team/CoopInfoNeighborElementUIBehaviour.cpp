/*
 * Finds a row's card through the current neighbour window and its body; null when either is
 * missing, and the row then skips its update.
 */
#include "src/coop/team/CoopInfoNeighborElementUIBehaviour.h"

#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"

const CoopInfoCard* CoopInfoNeighborElementUIBehaviour::Card() const {
    CoopInfoNeighborUIBehavior* window = CoopInfoNeighborUIBehavior::Current();
    const CoopInfoNeighborPrefabUIBehavior* body = window != nullptr ? window->mainPrefabWindow() : nullptr;
    return body != nullptr ? &body->card : nullptr;
}
