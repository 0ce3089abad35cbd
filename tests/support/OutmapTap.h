#pragma once

#include <string>

#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/ui/UIManager.h"

namespace testsupport {

// A tap on an outer-map object as the map's tap router hands it on: the
// object found under the finger, itself the hit and the root. Header only:
// it reaches into the client, which the support library does not link.
inline void TapOutmapObject(BaseMapObjectBehaviour& base) {
    MapTapContext context;
    context.hud = UIManager::Singleton()->hudUI;
    context.mapObject = &base;
    context.hit = &base.gameObject();
    context.root = &base.gameObject();
    context.name_id = base.name_id();
    context.map_id = base.map_id;
    context.tag = std::string("Outmap");
    OutmapTapReactions::Click(context);
}

}  // namespace testsupport
