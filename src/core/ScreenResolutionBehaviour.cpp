/*
 * The override is empty, so waking the component changes nothing in the scene.
 */
#include "src/core/ScreenResolutionBehaviour.h"

void ScreenResolutionBehaviour::Awake() {}
