/*
 * Three entry points of the pier that each pass their own name to NotInClient::Reached; the
 * configuration and the unlocked flag are not read.
 */
#include "src/outmap/FishingBehaviour.h"

#include "src/core/NotInClient.h"

void FishingBehaviour::InitializeFromServer(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("FishingBehaviour::InitializeFromServer");
}

void FishingBehaviour::InitializeFromBundleLoad() { NotInClient::Reached("FishingBehaviour::InitializeFromBundleLoad"); }

void FishingBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("FishingBehaviour::isUnlocked"); }
