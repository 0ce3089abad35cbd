/*
 * Carries out what a chat row's taps need beyond the row itself: sharing donation updates, booking
 * accepted donations, and opening or closing the member popup. Donation updates pass from the
 * membership record's single hook into one process-wide event, to which each open request panel
 * subscribes. An accepted donation changes the local counts first and is then posted to the co-op,
 * whether or not its row still exists.
 */
#include "src/coop/team/CoopChatRowActions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/coop/team/CoopChatElementUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"

namespace {

// The lowest and highest world y of a rectangle.
std::pair<float, float> VerticalSpan(const engine::RectTransform& rect) {
    // Takes the minimum and maximum over all corners, so the result does not depend on their order
    // or on the rectangle being flipped.
    const auto corners = rect.GetWorldCorners();
    float low = corners[0].y;
    float high = corners[0].y;
    for (const auto& corner : corners) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    return {low, high};
}

float CanvasScale(const engine::GameObject& object) {
    // Falls back to 1 without a canvas or with a scale of zero or less, so sizes multiplied by it
    // stay usable.
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    return canvas != nullptr && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
}

// The rows' own listeners of the membership's donation action; a process
// has one chat, so one list serves every membership record.
engine::Event<>& DonateCountListeners() {
    static engine::Event<> listeners;
    return listeners;
}

}  // namespace

engine::Subscription CoopChatRowActions::OnUpdateDonateCount(std::function<void()> handler) {
    // The hook is set only when empty, so many rows share one and an existing handler is not
    // replaced. It captures no row and only emits the shared event.
    if (const auto& data = CoopHouseBehaviour::data; data && !data->OnUpdateDonateCount) {
        data->OnUpdateDonateCount = [] { DonateCountListeners().Emit(); };
    }
    return DonateCountListeners().Subscribe(std::move(handler));
}

void CoopChatRowActions::PostDonate(const std::string& requesterUid, const std::string& item, int requestedCount,
                                    int donatedCount, const std::string& donorUid) {
    // The values are positional, so their order must stay as it is. Both counts are totals, not
    // the amount of this donation.
    CoopHouseBehaviour::SendCommand(
        "donate", {requesterUid, item, std::to_string(requestedCount), std::to_string(donatedCount), donorUid});
}

void CoopChatRowActions::ApplyAcceptedDonation(CoopHouseBehaviour::Request& request, const std::string& item,
                                               const std::string& requesterUid) {
    // Raised before PostDonate, which sends the new total: a donation at 3 of 5 posts 5 and 4.
    ++request.donatedCount;
    ProfileManager::TakeItem(item, 1);
    // The bonus is the server's to give: it comes with the accepted answer,
    // never with the tap, so a refused donation pays nothing.
    if (request.bonusXP >= 1) {
        ProfileManager::AddItem("xp", request.bonusXP);
    }
    const auto& data = CoopHouseBehaviour::data;
    // Without a current co-op the player's donation tally is skipped, but the request, the stock
    // and the post still go ahead.
    if (const auto coop = data ? data->CurrentCoop() : nullptr) {
        coop->UpdateUserDonateCount(WWWRequestManager::myUID, 1);
    }
    PostDonate(requesterUid, item, request.requestedCount, request.donatedCount, WWWRequestManager::myUID);
}

bool CoopChatRowActions::IsWithinList(const CoopChatElementUIBehaviour& row, const engine::Image& background) {
    const engine::ScrollRect* list = row.gameObject().GetComponentInParent<engine::ScrollRect>();
    const auto* rowRect = background.gameObject().GetComponent<engine::RectTransform>();
    if (list == nullptr || rowRect == nullptr) {
        // A row outside any list is wholly shown.
        return true;
    }
    const auto* area = list->gameObject().GetComponent<engine::RectTransform>();
    if (area == nullptr) {
        return true;
    }
    // The row's middle must lie below the top of the list and more than 90 scaled units above its
    // bottom. For a list from 100 to 900 at scale 2 the floor is 100 + 180 = 280, so a row from
    // 200 to 300 (middle 250) fails and one from 300 to 400 (middle 350) passes.
    const auto [areaLow, areaHigh] = VerticalSpan(*area);
    const auto [rowLow, rowHigh] = VerticalSpan(*rowRect);
    const float rowY = (rowLow + rowHigh) / 2.f;
    const float scale = CanvasScale(row.gameObject());
    return rowY < areaHigh && rowY > areaLow + 90.f * scale;
}

void CoopChatRowActions::StopListMovement(const CoopChatElementUIBehaviour& row) {
    // A row outside a scroll list has nothing to stop.
    if (engine::ScrollRect* list = row.gameObject().GetComponentInParent<engine::ScrollRect>()) {
        list->StopMovement();
    }
}

void CoopChatRowActions::OpenPopup(const CoopHouseBehaviour::UserPtr& author, engine::Image& anchor) {
    CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current();
    // Does nothing without a popup to fill or an author to show.
    if (popup == nullptr || !author) {
        return;
    }
    // The viewer's role goes along with the author; without membership data it counts as None.
    const auto viewer =
        CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentRoleType() : CoopHouseBehaviour::UserRoles::None;
    // The chat's rows open it with the arrow on its right and no actions of their own.
    popup->Set(author, viewer, {}, {}, engine::RectTransform::Of(anchor.gameObject()), false);
}

void CoopChatRowActions::ClosePopup(bool immediate) {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(immediate);
    }
}
