#include "src/farm/objects/OutmapTapReactions.h"

#include "src/core/NotInClient.h"

void OutmapTapReactions::Click(MapTapContext&) { NotInClient::Reached("OutmapTapReactions::Click"); }
