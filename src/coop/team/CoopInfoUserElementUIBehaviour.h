#pragma once

#include "src/coop/team/CoopInfoMemberRowUIBehaviour.h"

// A member row of the co-op info window: it reads that window's card, and a
// tap on a member of a co-op not the player's offers the visit.
class CoopInfoUserElementUIBehaviour : public CoopInfoMemberRowUIBehaviour {
protected:
    const CoopInfoCard* Card() const override;
    bool OffersVisitToStrangers() const override { return true; }
};
