/*
 * Builds the states of motionless scenery from its template and puts the object at the first one.
 */
#include "src/adventure/objects/AdventureObjectInactive.h"

namespace Adventures {

void AdventureObjectInactive::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, "");
    StartAtFirstState(objectTemplate);
}

}  // namespace Adventures
