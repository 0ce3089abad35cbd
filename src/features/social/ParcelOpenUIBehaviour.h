#pragma once

#include <memory>

// The envelope window (social and visiting). The wallet reads the most
// envelopes a player may hold from its configuration; the window itself comes
// with the social subsystem, which sets the configuration when it loads.
class ParcelOpenUIBehaviour {
public:
    class Info {
    public:
        // 0: no limit.
        int envelopes_limit = 0;
    };

    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info> info;

    static void ResetStaticParams() { info.reset(); }
};
