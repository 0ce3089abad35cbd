#pragma once

// What the co-op windows' screenshot tests share: the world's player in its
// co-op with the co-op's data loaded, the co-op window opened and at rest,
// and the names the window asked for that the world lacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace coop_test {

using testsupport::AtRest;

// The texts and pictures asked for and missing whose names `counts` picks.
inline std::vector<std::string> MissingContentWhere(const std::function<bool(const std::string&)>& counts) {
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (counts(name)) {
                missing.push_back(name);
            }
        }
    }
    return missing;
}

// The co-op windows' own keys and pictures.
inline bool IsCoopName(const std::string& name) {
    return name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
           name.rfind("clan_", 0) == 0;
}

class CoopScreenshotFixture : public testsupport::OffscreenFarmFixture {
protected:
    explicit CoopScreenshotFixture(const char* folderName) : OffscreenFarmFixture(folderName) {}

    // The world's player leads co-op 7 (its record as the stand-in gives it),
    // with `members` beside him; the co-op's data loaded. Fatal failures
    // stop the caller only through HasFatalFailure().
    void LoadTheCoop(const std::vector<std::string>& members = {"100003"}) {
        if (!CoopHouseBehaviour::data->HasCoop()) {
            Join(7, members, "owner");
        }
        const auto coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
    }

    // The co-op window shown and done with its opening.
    void ShowTheCoopWindow() {
        ASSERT_TRUE(UIManager::Singleton()->Show("default_coop_unlocked"));
        ASSERT_TRUE(StepUntil([] {
            CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get());
        }, 600));
    }
};

}  // namespace coop_test
