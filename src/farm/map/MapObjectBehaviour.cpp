#include "src/farm/map/MapObjectBehaviour.h"

#include "src/core/NotInClient.h"

void MapObjectBehaviour::InitStaticParams(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("MapObjectBehaviour::InitStaticParams");
}

void MapObjectBehaviour::Shadows::Reparse(const engine::JSONNode& /*shadows*/) {
    NotInClient::Reached("MapObjectBehaviour::Shadows::Reparse");
}
