#include "src/outmap/OutmapStorybookBehaviour.h"

#include "src/core/NotInClient.h"

void OutmapStorybookBehaviour::Info::UpdateFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::UpdateFromProfile");
}
