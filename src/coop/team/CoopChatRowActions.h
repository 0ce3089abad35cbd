#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Image;
}  // namespace engine
class CoopChatElementUIBehaviour;

// What a chat row asks of the chat around it: the "donate" command line, the
// list that holds the row and the member actions popup.
class CoopChatRowActions {
public:
    // Every row showing a donation panel hears when another member's
    // donation was applied: the membership record raises one action, which
    // this passes on to each row listening.
    [[nodiscard]] static engine::Subscription OnUpdateDonateCount(std::function<void()> handler);

    // Tells the co-op that the player gave one more item to a request.
    static void PostDonate(const std::string& requesterUid, const std::string& item, int requestedCount,
                           int donatedCount, const std::string& donorUid);
    // What a donation the server accepted changes, wherever it was tapped
    // (a chat row or a row of the requests tab) and whether or not that row
    // still shows: one more donated, the item taken, the bonus experience
    // credited, the day's count, the "donate" line posted.
    static void ApplyAcceptedDonation(CoopHouseBehaviour::Request& request, const std::string& item,
                                      const std::string& requesterUid);

    // The row's background sits inside the chat's list, neither half hidden
    // at its top nor within 90 scaled units of its bottom.
    static bool IsWithinList(const CoopChatElementUIBehaviour& row, const engine::Image& background);
    // Stops the list holding the row from gliding on.
    static void StopListMovement(const CoopChatElementUIBehaviour& row);

    // The member actions popup for the author of a line, anchored at the row.
    static void OpenPopup(const CoopHouseBehaviour::UserPtr& author, engine::Image& anchor);
    static void ClosePopup(bool immediate);
};
