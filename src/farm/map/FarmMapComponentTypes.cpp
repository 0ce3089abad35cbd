/*
 * Hands both component classes to the engine's registry under string names, which must match those
 * in the templates.
 */
#include "src/farm/map/FarmMapComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"

void FarmMapComponentTypes::Register() {
    engine::ComponentTypes::Register<MapObjectBehaviour>("MapObjectBehaviour");
    engine::ComponentTypes::Register<GrassBehaviour>("GrassBehaviour");
}
