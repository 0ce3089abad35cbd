/*
 * Enters four sanctuary component classes in the engine's type table, each under a string spelled
 * like its class, so a renamed class needs its old string for as long as templates still use it.
 */
#include "src/sanctuary/SanctuaryComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"

void SanctuaryComponentTypes::Register() {
    engine::ComponentTypes::Register<SanctuaryMapObjectBehaviour>("SanctuaryMapObjectBehaviour");
    engine::ComponentTypes::Register<SanctuaryHurdleBehaviour>("SanctuaryHurdleBehaviour");
    engine::ComponentTypes::Register<OutmapLeoBehaviour>("OutmapLeoBehaviour");
    engine::ComponentTypes::Register<SanctuaryAnimalBehaviour>("SanctuaryAnimalBehaviour");
}
