// Compiled with the platform layer's include path only. As it stands it
// builds; with INCLUDE_CLIENT_HEADER it must not, because the engine cannot
// see the client.
#include "engine/core/Log.h"

#ifdef INCLUDE_CLIENT_HEADER
#include "src/core/MainManager.h"
#endif

void EngineBoundaryProbe() { engine::Log::Debug("probe"); }
