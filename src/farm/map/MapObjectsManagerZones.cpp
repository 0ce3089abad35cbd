// Land zones on the map: the objects that stand on a locked zone.
#include "src/farm/map/MapObjectsManager.h"

void MapObjectsManager::MoveToGrass(MapObjectBehaviour& /*mapObject*/) {}
