#pragma once

#include "src/core/Masked.h"

namespace Adventures {

// The adventure competition (adventure competition and farm-side adventure
// windows). The wallet adds "competition_token" to its tokens; the event, its
// store and windows come with that subsystem.
class AdventureCompetitionEventManager {
public:
    static inline Masked<int> tokensCount{0};

    static void ResetStaticParams() { tokensCount.Set(0); }
};

}  // namespace Adventures
