#pragma once

#include <string>
#include <vector>

#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {

// The farm scene as the client builds it, cold-started from an empty data
// folder as a player the stand-in has never seen: "uid.php" names a fresh id
// that begins from the default world's new-player template (level 1, no
// stored record, the first run's start layout). The client then queues its
// first-run tutorial; the terms window of the first run is met as `terms`
// says. A fixture's own SetUp calls OpenTheNewPlayersFarm first and stops
// when it failed.
class NewPlayerFarmFixture : public OpenFarmFixture {
protected:
    explicit NewPlayerFarmFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    void OpenTheNewPlayersFarm(FirstRunTerms terms = FirstRunTerms::Accept) {
        server.SetNewPlayers(true);
        OpenTheFarmOnTheStandIn(terms);
    }

    // The id the stand-in handed this client ("" before it asked).
    std::string NewPlayerUid() const {
        const std::vector<std::string> ids = server.NewPlayers();
        return ids.empty() ? std::string() : ids.back();
    }
};

}  // namespace testsupport
