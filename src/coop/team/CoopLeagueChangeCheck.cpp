#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"

#include "src/core/NotInClient.h"

// The league-change window comes with the leagues' results; until then no
// change is shown and the event window opens straight away.
bool CoopHouseBehaviour::CoopLeague::CheckShowChangeLeagueWindow() {
    NotInClient::Reached("CoopHouseBehaviour::CoopLeague::CheckShowChangeLeagueWindow");
    return false;
}
