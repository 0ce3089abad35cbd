/*
 * Looks the window up on each call; null while none is registered.
 */
#include "src/coop/team/CoopInfoUserElementUIBehaviour.h"

#include "src/coop/team/CoopInfoUIBehaviour.h"

const CoopInfoCard* CoopInfoUserElementUIBehaviour::Card() const { return CoopInfoUIBehaviour::Current(); }
