#pragma once

#include <functional>

#include "src/coop/team/CoopHouseBehaviour.h"

// The window with any co-op's public card and member list (UIManager::coopInfoUI),
// opened over other windows that hand it their way back. It comes with its
// own feature; until then it does not open.
class CoopInfoUIBehaviour {
public:
    // Opens the window for `coopData`; the rows mark the members' part in the
    // event when `needShowParticipanceInEvent` is set; `backCallback` runs when
    // the player leaves it by its back button. Answers whether it opened.
    static bool Set(const CoopHouseBehaviour::CoopDataPtr& coopData, bool needShowParticipanceInEvent,
                    std::function<void()> backCallback, bool skipCheck);
};
