#include "src/coop/team/CoopInfoUIBehaviour.h"

#include "src/core/NotInClient.h"

bool CoopInfoUIBehaviour::Set(const CoopHouseBehaviour::CoopDataPtr& /*coopData*/,
                              bool /*needShowParticipanceInEvent*/, std::function<void()> /*backCallback*/,
                              bool /*skipCheck*/) {
    NotInClient::Reached("CoopInfoUIBehaviour::Set");
    return false;
}
