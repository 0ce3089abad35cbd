#pragma once

#include <memory>

#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureCollections.h"

namespace Adventures {

// The adventure start-up and travel (adventure travel and save). The wallet
// reads the cached adventure meta answer ("settings" with the energy cap and
// restore speed, "profile"."adventures") and the collections; the start-up
// that fills them comes with the adventure travel subsystem.
class AdventureMainManager {
public:
    // The last adventure meta answer, or a none node before one arrived.
    static inline engine::JSONNode cachedMetaData;
    static inline std::shared_ptr<AdventureCollections> adventureCollections;

    static bool HasCachedMetaData() { return cachedMetaData.IsObject(); }

    static void ResetStaticParams() {
        cachedMetaData = engine::JSONNode();
        adventureCollections.reset();
    }
};

}  // namespace Adventures
