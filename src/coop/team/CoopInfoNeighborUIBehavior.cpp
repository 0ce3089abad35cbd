#include "src/coop/team/CoopInfoNeighborUIBehavior.h"

#include "src/core/NotInClient.h"

void CoopInfoNeighborUIBehavior::Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& /*coop*/) {
    NotInClient::Reached("CoopInfoNeighborUIBehavior::Set");
}
