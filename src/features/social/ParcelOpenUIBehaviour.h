#pragma once

#include <optional>
#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <memory>

// The envelope window (social and visiting). The wallet reads the most
// envelopes a player may hold from its configuration; the window itself comes
// with the social subsystem, which sets the configuration when it loads.
class ParcelOpenUIBehaviour {
public:
    // The configuration's unlock requirement; none before it is loaded.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    class Info {
    public:
        // 0: no limit.
        int envelopes_limit = 0;
        // What opens the parcel on the outer map.
        std::optional<UnlockUIBehaviour::Info> unlock;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Info> info;
        int envelopes = 0;
    };
    static State state;

public:
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& info = state.info;
    // The envelope count the window shows; the HUD keeps it with the wallet.
    static inline int& envelopes = state.envelopes;

    static void ResetStaticParams() { state = State{}; }
};
inline ParcelOpenUIBehaviour::State ParcelOpenUIBehaviour::state;
