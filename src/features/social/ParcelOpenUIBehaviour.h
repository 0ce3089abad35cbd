#pragma once

#include <optional>
#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <memory>

// The envelope window (social and visiting). The wallet reads the most
// envelopes a player may hold from its configuration; the window itself comes
// with the social subsystem, which sets the configuration when it loads.
class ParcelOpenUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    class Info {
    public:
        // 0: no limit.
        int envelopes_limit = 0;
    };

    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info> info;

    static void ResetStaticParams() { info.reset(); }
};
