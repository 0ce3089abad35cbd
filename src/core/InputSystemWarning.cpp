/*
 * Supplies the empty Awake, so waking the component has no effect.
 */
#include "src/core/InputSystemWarning.h"

void InputSystemWarning::Awake() {}
