#include "src/events/competitions/CompetitionEventFinishWindowConfig.h"

CompetitionEventFinishUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& jsonNode)
    : isInited(!jsonNode.IsNull()) {}
