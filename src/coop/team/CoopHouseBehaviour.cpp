/*
 * Requests the player's co-op settings and feeds the reply into the configuration shared through
 * `state`. LoadStaticData sends the request and OnLoadStaticData handles its answer; the other
 * house entry points here only report to NotInClient and, where they return something, give a
 * fixed result.
 */
#include "src/coop/team/CoopHouseBehaviour.h"

#include <utility>

#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/api/WWWManager.h"

#include "src/core/NotInClient.h"

// --- the house ---------------------------------------------------------------------

void CoopHouseBehaviour::LoadStaticData() {
    WWWManager::Singleton().LoadCoop([](const engine::JSONNode& answer) { OnLoadStaticData(answer); });
}

void CoopHouseBehaviour::OnLoadStaticData(const engine::JSONNode& answer) {
    // Made on demand because AddInfo below needs an object; an existing configuration is kept and
    // added to.
    if (!state.info) {
        state.info = std::make_shared<Info>();
    }
    // Set before the content check, so an answer without "config" still counts as handled, though
    // it skips AddInfo and OnUpdateInfo.
    state.isInfoInited = true;
    if (!answer.Exists() || !answer.HasKey("config")) {
        return;
    }
    state.info->AddInfo(answer);
    OnUpdateInfo();
}

void CoopHouseBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("CoopHouseBehaviour::UpdateProfileData");
}

bool CoopHouseBehaviour::m_IsUnlocked() {
    NotInClient::Reached("CoopHouseBehaviour::m_IsUnlocked");
    return false;
}

bool CoopHouseBehaviour::isInfoInited() {
    NotInClient::Reached("CoopHouseBehaviour::isInfoInited");
    return true;
}

void CoopHouseBehaviour::OnUpdateInfo() {
    NotInClient::Reached("CoopHouseBehaviour::OnUpdateInfo");
}

std::optional<UnlockUIBehaviour::Info> CoopHouseBehaviour::UnlockRequirement() {
    NotInClient::Reached("CoopHouseBehaviour::UnlockRequirement");
    // Empty whatever `state.info` holds.
    return std::nullopt;
}

void CoopHouseBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("CoopHouseBehaviour::isUnlocked"); }

void CoopHouseBehaviour::HandleClick() { NotInClient::Reached("CoopHouseBehaviour::HandleClick"); }
