// The flying drop icons of a gain: the gain is credited at once, and the
// record becomes one icon per shown piece, numbered in their queues.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool IsRandomDrop(const std::string& name_id) {
    // The list may be unset; then no item counts as a random drop.
    const auto& list = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::randomDropResourceList;
    return list && std::find(list->begin(), list->end(), name_id) != list->end();
}

// Items whose storage bar the HUD does not show.
bool ShowsNoStorage(const std::string& name_id) {
    return MainManager::IsCurrency(name_id) || name_id.starts_with("collection_treasure_") ||
           FishingSpotBehaviour::Info::IsLure(name_id);
}

}  // namespace

std::vector<engine::Ref<MovingObjectBehaviour>> MapObjectsManager::AddMovingIcons(Vector3 position, int exp,
                                                                                const std::vector<MainManager::Item>& items,
                                                                                int /*unused*/) {
    // Packs the plain arguments into a DataList whose other options keep their defaults; the
    // fourth argument has no effect.
    return AddMovingIcons(MovingObjectBehaviour::DataList(position, exp, items));
}

// Takes the list by value because it changes the queue flags and exp on its own copy. During a
// visit the items are neither shown nor credited, and only the experience part runs. The result
// holds just the icons that could be made, so it can be shorter than the gain or empty.
std::vector<engine::Ref<MovingObjectBehaviour>> MapObjectsManager::AddMovingIcons(MovingObjectBehaviour::DataList data) {
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    const MainManager* main = MainManager::Singleton();
    const bool visiting = main != nullptr && main->visiting != MainManager::Visiting::None;
    const bool skipItems = visiting || data.items.empty();
    const Vector2 start{data.position.x, data.position.y};
    int highestOrder = 0;
    if (!skipItems) {
        int numbered = 0;
        int randomDrops = 0;
        for (const MainManager::Item& item : data.items) {
            const std::string& id = item.name_id;
            const int count = item.itemCount();
            const bool currency = MainManager::IsCurrency(id);
            const bool extraDrop = MainManager::IsExtraDropCurrency(id);
            const bool randomDrop = IsRandomDrop(id);
            const bool shower = id == "coins" && !data.noDisappearedIcons;
            // A negative count is no gain to show. Zero still pops: an empty
            // chest bonus shows its coin shower and its ruby.
            int n = 0;
            if (count < 0) {
                n = 0;
            } else if (shower) {
                n = MainManager::GetCurrencyCount(count);
                // A coin shower that is the whole gain has nothing to queue behind, so it leaves
                // the queue. This must come before the order is chosen below, which reads both
                // flags.
                if (data.items.size() == 1 && data.exp == 0) {
                    data.isQueue = false;
                    data.isTotalQueue = false;
                }
            } else if (id == "ruby" || id == "coins") {
                n = 1;
            } else {
                n = count;
            }
            // A huge count must not flood the map with icons: the last one
            // carries the rest.
            n = std::min(n, kMaxIconsPerItem);
            for (int i = 0; i < n; ++i) {
                const bool last = i == n - 1;
                // The pieces split the count evenly and the last one takes the remainder: 50
                // pieces under a cap of 20 would give nineteen icons of 2 and a last one of 12. In
                // a shower the last icon carries the whole count and the others 0.
                const int each = shower || n == 0 ? 0 : count / n;
                const int iconCount = !last ? each : shower ? count : count - (n - 1) * each;
                int order = i;
                // The first matching case wins, so the sequence of these tests matters. In a total
                // queue the items follow each other: 3 pieces and then 2 of another item get 0, 1,
                // 2 and 3, 4. Random drops outside such a queue are numbered among themselves, and
                // other items start again at 0.
                if (currency && !extraDrop && data.isQueue && !data.isTotalQueue) {
                    order = 0;
                } else if (extraDrop) {
                    order = numbered + i;
                } else if (data.isQueue && data.isTotalQueue) {
                    order = numbered + i;
                } else if (shower) {
                    order = last ? 0 : i;
                } else if (randomDrop) {
                    order = randomDrops + i;
                }
                // A shower counts as order 1 at most, so the experience icon does not wait behind
                // every coin.
                highestOrder = std::max(highestOrder, shower ? 1 : order);
                MovingObjectBehaviour::Data icon(id, iconCount, start);
                icon.endPositionOffset = data.endPositionOffset;
                icon.order = order;
                icon.isQueue = data.isQueue;
                icon.startDelay = 0.f;
                icon.orderDelay = data.queueOrderDelay;
                icon.isDropCircle = data.isDropCircle;
                icon.dropCircleRadius = data.dropCircleRadius;
                icon.endCallback = data.endCallback;
                icon.forceText = data.forceText;
                icon.hideText = iconCount == 1 ? data.hide1Text : data.hideText;
                icon.endDelay = data.endDelay;
                // No icon is made without a map to hold it; the gain is still credited below.
                if (auto made = InstateMoving(icon)) {
                    icons.push_back(std::move(made));
                }
            }
            if (randomDrop) {
                randomDrops += n;
            }
            // A shower uses up one number however many coins it shows, so the next item follows
            // closely.
            numbered += shower ? 1 : n;
            if (!ShowsNoStorage(id)) {
                CapacityUIBehaviour::Show(id);
            }
        }
        if (!data.noAddItems) {
            // The holdings change now; the icons only show the change.
            ProfileManager::AddItems(data.items, 0);
        }
    }
    if (data.exp != 0) {
        // On a visit the amount passed in only tells that experience is due; the neighbour setting
        // replaces it.
        if (visiting) {
            data.exp = MainManager::settings ? MainManager::settings->neighbour.drop_xp : 0;
        }
        if (!data.noAddXp) {
            ProfileManager::SetXp(ProfileManager::xp() + data.exp);
            // While the tutorial waits for its silent end, a full bar is turned into a level here:
            // with a cap of 100, 95 + 10 leaves 5 and raises the level by one. At most one level
            // is gained per call, and a cap of 0 never counts as full.
            if (TutorialManager::IsWaitEndSilentMainTutorial() && ProfileManager::cap > 0 &&
                ProfileManager::xp() >= ProfileManager::cap) {
                ProfileManager::SetXp(ProfileManager::xp() - ProfileManager::cap);
                ProfileManager::SetLevel(ProfileManager::level() + 1);
            }
        }
        MovingObjectBehaviour::Data icon("xp", data.exp, start);
        icon.endPositionOffset = data.endPositionOffset;
        // Experience comes after the last item icon: item orders 0 to 2 give it 3. Without items
        // it goes first, and the extra start delay is dropped too. It is not given the
        // endCallback, which goes to item icons only.
        icon.order = skipItems ? 0 : highestOrder + 1;
        icon.isQueue = data.isQueue;
        icon.startDelay = !skipItems && data.isDelayXP ? ProfileManager::xpDropStartDelay : 0.f;
        icon.orderDelay = data.queueOrderDelay;
        icon.endDelay = data.endDelay;
        icon.forceText = data.forceText;
        icon.hideText = data.hideText;
        if (auto made = InstateMoving(icon)) {
            icons.push_back(std::move(made));
        }
    }
    return icons;
}

// Creates the icon as a child of the map's temp_objects and starts it with its record. Returns
// null when there is no map or no such parent, so callers must check the result.
engine::Ref<MovingObjectBehaviour> MapObjectsManager::InstateMoving(const MovingObjectBehaviour::Data& data) {
    MapObjectsManager* manager = Singleton();
    engine::GameObject* parent = manager != nullptr ? manager->temp_objects.Get() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    auto* icon = parent->CreateChild("moving_" + data.name_id)->AddComponent<MovingObjectBehaviour>();
    icon->Set(data);
    return icon;
}
