#include "src/adventure/map/AdventureFogLook.h"

#include "src/adventure/map/AdventureSectorManager.h"

namespace Adventures {

void AdventureFogLook::Fill(AdventureSectorManager& /*manager*/) {}

}  // namespace Adventures
