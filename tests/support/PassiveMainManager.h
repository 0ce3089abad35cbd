#pragma once

#include "src/core/MainManager.h"

namespace testsupport {

// The farm root as a holder of state only: its first frame does not run the
// cold start, so tests of the server link, the profile or the services can
// put a MainManager in the scene without the whole start-up following.
class PassiveMainManager : public MainManager {
protected:
    void Start() override {}
};

}  // namespace testsupport
