#pragma once

#include "src/coop/team/CoopInfoMemberRowUIBehaviour.h"

// A member row of the visited neighbour's co-op window: it reads that
// window's body, and a tap on a member of a co-op not the player's opens
// nothing.
class CoopInfoNeighborElementUIBehaviour : public CoopInfoMemberRowUIBehaviour {
public:
    void SetUser(UserPtr value) { user(std::move(value)); }

protected:
    const CoopInfoCard* Card() const override;
    bool OffersVisitToStrangers() const override { return false; }
};
