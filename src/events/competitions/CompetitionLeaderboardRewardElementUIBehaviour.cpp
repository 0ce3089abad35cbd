/*
 * Shows one prize band as a leaderboard row: its places, and either its item widgets or a text
 * saying there are no rewards. Initialize finds the parts under the row, and SetRewardData then
 * fills them, so Initialize has to come first. HasData follows the stored band, which decides
 * whether the base class's placement gives the row any room.
 */
#include "src/events/competitions/CompetitionLeaderboardRewardElementUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace {

// "Place 1" for a band of one place, "Places 2-3" for several.
std::string PlacesOf(const CompetitionLeaderboardRewardData& band) {
    // A band whose text named no valid place has minPlace 0 and gets an empty caption.
    if (band.minPlace < 1) {
        return {};
    }
    if (band.maxPlace <= band.minPlace) {
        return LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_BAND_PLACE", band.minPlace);
    }
    return LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_BAND_PLACES", band.minPlace, band.maxPlace);
}

}  // namespace

bool CompetitionLeaderboardRewardElementUIBehaviour::HasData() const { return rewardData != nullptr; }

void CompetitionLeaderboardRewardElementUIBehaviour::Initialize() {
    // Called for its side effect: it stores the rectangle that PositionY and Height read without
    // looking it up themselves.
    Rect();
    engine::GameObject& root = gameObject();
    // Parts already set are kept, and only missing ones are searched for by name.
    if (!layoutGroup) {
        layoutGroup = EventWindowParts::FindObject(root, kItemsName);
    }
    if (!noRewardsText) {
        noRewardsText = EventWindowParts::Find<engine::Text>(root, kNoRewardsName);
    }
    if (!placesText) {
        placesText = EventWindowParts::Find<engine::Text>(root, kPlacesName);
    }
    // Filled only while empty, so a repeated call does not list the same widgets twice.
    if (m_Elements.empty()) {
        if (engine::GameObject* group = layoutGroup.Get()) {
            // A template names item widgets by their parts: an icon and a count
            // under each child of the group.
            for (engine::GameObject* child : group->children()) {
                auto* element = child->GetComponent<ItemCountElementUIBehaviour>();
                if (element == nullptr) {
                    element = child->AddComponent<ItemCountElementUIBehaviour>();
                    element->itemImage = EventWindowParts::Find<engine::Image>(*child, "Icon");
                    element->countText = EventWindowParts::Find<engine::Text>(*child, "Count");
                }
                m_Elements.emplace_back(element);
            }
        }
    }
    BuiltInLook::SetText(noRewardsText.Get(), LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS"));
}

void CompetitionLeaderboardRewardElementUIBehaviour::SetRewardData(
    std::shared_ptr<const CompetitionLeaderboardRewardData> data) {
    // Comes before the comparison below on purpose: a fresh row given null matches its stored null
    // and returns early, yet must still be hidden, and a hidden row given its old band again must
    // reappear.
    gameObject().SetActive(data != nullptr);
    // Compares pointers, not contents: a band changed in place and passed again is not redrawn.
    // Bands set before the widgets were found are not filled in by a repeat call either.
    if (data == rewardData) {
        return;
    }
    rewardData = std::move(data);
    const std::size_t count = rewardData ? rewardData->rewardList.size() : 0;
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        ItemCountElementUIBehaviour* element = m_Elements[k].Get();
        if (element == nullptr) {
            continue;
        }
        // With three widgets and two rewards, the first two are filled and the third is given no
        // item. The number of widgets limits how many rewards are shown.
        if (k < count) {
            element->gameObject().SetActive(true);
            element->SetItem(rewardData->rewardList[k]);
        } else {
            element->SetItem(std::nullopt);
        }
    }
    if (engine::GameObject* group = layoutGroup.Get()) {
        // The item group and the no-rewards text exclude each other: exactly one of the two
        // conditions holds for any count.
        group->SetActive(count > 0);
    }
    BuiltInLook::SetShown(noRewardsText.Get(), count < 1);
    // Null data clears the caption, so no places of the former band remain in the hidden row.
    BuiltInLook::SetText(placesText.Get(), rewardData ? PlacesOf(*rewardData) : std::string());
}
