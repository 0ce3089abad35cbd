#pragma once

#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// The market stand on a farm (trade islands and market). Its slots, offers and
// windows come with the market subsystem; this component keeps the entry
// points the socket router and the watch of another player's stand use, and
// records the live sales it applied.
class MarketStandBehaviour : public engine::Component {
public:
    // Called with the farm's first loads; no effect.
    static void Initialize();

    // Reached before the subsystem is built; neutral answers until then.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // One live message: "type=market&uid=..&owner=..&buyer=..&slot=..&status=..".
    struct Sale {
        std::string uid;
        std::string owner;  // "me" for the player
        std::string buyer;  // "me" for the player
        int slotIndex = 0;  // counted from 0 (the text counts from 1)
        std::string status; // "sold" or "cancel"

        // Nullopt for every text that is not a well-formed market message.
        static std::optional<Sale> Parse(std::string_view text);
    };

    // Whose stand this is: empty for the player's own, else the id of the
    // player being visited or watched.
    std::string ownerUid;

    // Applies a market text (other texts are ignored) and refreshes the stand.
    void OnGetSocketMessages(const std::string& text);
    // Held texts: only the sales at the player's own stand, one refresh.
    void OnGetDeferredSocketMessages(const std::vector<std::string>& texts);

    // Start and stop receiving another player's live sales.
    static void ConnectSocket(const std::string& uid);
    static void DisconnectSocket(const std::string& uid);

    std::vector<Sale> appliedSales;
    int refreshCount = 0;

private:
    bool Apply(const Sale& sale, bool ownStandOnly);
};
