/*
 * Keeps the gifts received from friends and the balloons that show them, in one shared state.
 * UpdateFromProfile rebuilds the gift list from the server's answer, GeneratePositions gives a
 * tile to gifts without one, and the two Place methods turn uncollected gifts into balloons. A tap
 * comes back through CollectGift, which sends the request and remembers the take, so that a later
 * answer still listing the gift does not bring it back as untaken. Tiles and takes are carried
 * over from one answer to the next, although the gift objects themselves are created anew.
 */
#include "src/features/social/FriendGiftReceiveData.h"

#include <algorithm>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

// Orders tiles by x and then y, giving the set a strict order in which only identical tiles count
// as equal.
struct TileLess {
    bool operator()(engine::Vector2Int a, engine::Vector2Int b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

using TileSet = std::set<engine::Vector2Int, TileLess>;

// The rectangle's tiles, column by column, leaving out those already taken
// or already listed.
void AppendTiles(const FriendGiftInfo::RectInt& rect, const TileSet& occupied, std::vector<engine::Vector2Int>& into) {
    // The far edges are excluded. The rectangle (-28, 16, 12, 16) covers x from -28 to -17 and y
    // from 16 to 31, 192 tiles; a width or height of 0 or less adds none.
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            const engine::Vector2Int tile{x, y};
            if (occupied.count(tile) == 0 && std::find(into.begin(), into.end(), tile) == into.end()) {
                into.push_back(tile);
            }
        }
    }
}

}  // namespace

// --- one gift -----------------------------------------------------------------------

FriendGiftReceiveData::FriendGiftReceiveData(const engine::JSONNode& node) { UpdateParams(node); }

// Works for a new gift and for a later update. A null node changes nothing, an empty "sname"
// removes the item, and an empty "from" keeps the sender already known.
void FriendGiftReceiveData::UpdateParams(const engine::JSONNode& node) {
    if (node.IsNull()) {
        return;
    }
    const std::string sname = node["sname"].Value();
    if (!giftItem) {
        if (!sname.empty()) {
            giftItem = MainManager::Item(node, "sname", "count");
        }
    } else if (sname.empty()) {
        giftItem.reset();
    } else {
        const MainManager::Item read(node, "sname", "count");
        if (read.name_id != giftItem->name_id) {
            giftItem->name_id = read.name_id;
        }
        // An update without a count keeps the amount held so far.
        if (node["count"].IsNumber() || node["count"].IsString()) {
            giftItem->SetAmount(read.amount());
        }
    }
    const std::string from = node["from"].Value();
    if (!from.empty()) {
        uid = from;
        user = MainManager::UserData::GetUserData(uid);
    }
    // Both an item and a known sender are needed; UpdateFromProfile skips gifts without them.
    isInited = giftItem.has_value() && user != nullptr;
}

// Turns a tile into a map position: x is the difference of the indices, y half their sum, z the
// whole sum. Tile (-28, 16) lands at (-44, -6, -12). Tiles with the same sum lie on one diagonal
// and share z, which CompareSortingOrder sorts by.
void FriendGiftReceiveData::SetTilePosition(int x, int y) {
    tileIndexOnMap = engine::Vector2Int{x, y};
    const float sum = static_cast<float>(x + y);
    positionOnMap = engine::Vector3{static_cast<float>(x - y), sum * 0.5f, sum};
    isPositionInited = true;
}

// Identifies a gift by sender and item, for instance "42/seed". The amount is not part of it, so
// the same item from the same friend in another quantity has the same key.
std::string FriendGiftReceiveData::TakenKey() const { return uid + "/" + (giftItem ? giftItem->name_id : std::string()); }

void FriendGiftReceiveData::CollectGift() {
    if (isCollected) {
        return;
    }
    // An incomplete gift sends nothing, yet is still marked as collected below.
    if (user != nullptr && !uid.empty() && giftItem) {
        const std::string key = TakenKey();
        // The callback keeps a copy of the key and not the gift, which may have been replaced by
        // the time the answer comes.
        WWWManager::Singleton().CollectGiftFromNeighbor(uid, *giftItem, [key] { state.takesUnanswered.erase(key); });
        state.taken.insert(key);
        // Stored with the sender's uid, from which UpdateFromProfile builds the tag to see whether
        // the request is still running.
        state.takesUnanswered[key] = uid;
    }
    isCollected = true;
}

// --- the tables ---------------------------------------------------------------------

void FriendGiftReceiveData::UpdateFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode profile = answer["profile"];
    // Many answers carry a profile of their own feature only (a season
    // event's, say): one that says nothing of gifts leaves the balloons be.
    if (profile.IsNull() || !profile.HasKey("gifts")) {
        return;
    }
    // A gift listed again keeps the tile its balloon floats on.
    std::map<std::string, Ptr> placed;
    // The placed gifts are set aside before the list is cleared, because the new gift objects
    // start without a tile.
    for (const auto& [uid, gift] : state.balloonUidList) {
        if (gift && gift->isPositionInited) {
            placed[uid] = gift;
        }
    }
    state.balloonUidList.clear();
    // A take neither answered nor on its way any more was refused or failed:
    // the gift the server still lists can be taken again.
    for (auto it = state.takesUnanswered.begin(); it != state.takesUnanswered.end();) {
        // A request still on its way keeps its mark, so the gift is not offered again before the
        // outcome is known.
        if (WWWRequestManager::Singleton().CountOfActiveResponseByTag(WWWManager::GiftTakeTag(it->second), 0) > 0) {
            ++it;
            continue;
        }
        // With the mark gone, the loop below builds this gift as uncollected and it can get a
        // balloon again.
        state.taken.erase(it->first);
        it = state.takesUnanswered.erase(it);
    }
    std::set<std::string> listed;
    for (const auto& [unused, entry] : profile["gifts"]["list"].Children()) {
        auto gift = std::make_shared<FriendGiftReceiveData>(entry);
        if (!gift->isInited || gift->uid.empty()) {
            continue;
        }
        const std::string key = gift->TakenKey();
        listed.insert(key);
        // The new object knows nothing of an earlier tap; the mark comes from the taken set.
        gift->isCollected = state.taken.count(key) > 0;
        // Matched by sender alone, so a friend's next gift takes over the tile even when the item
        // differs.
        if (const auto before = placed.find(gift->uid); before != placed.end()) {
            gift->tileIndexOnMap = before->second->tileIndexOnMap;
            gift->positionOnMap = before->second->positionOnMap;
            gift->isPositionInited = true;
        }
        state.receiveUidList[gift->uid] = gift;
        // The list holds one row per sender. If a friend is listed twice, the later gift replaces
        // the earlier one but keeps its place in the order.
        const auto same = std::find_if(state.balloonUidList.begin(), state.balloonUidList.end(),
                                       [&gift](const auto& row) { return row.first == gift->uid; });
        if (same != state.balloonUidList.end()) {
            same->second = gift;
        } else {
            state.balloonUidList.emplace_back(gift->uid, gift);
        }
    }
    // A gift the server no longer lists was taken there: forget it, so a
    // new gift of the same friend and item can be taken again.
    std::erase_if(state.taken, [&listed](const std::string& key) { return listed.count(key) == 0; });
    // Drops the pending entries of unlisted gifts too, so the two tables stay in step.
    std::erase_if(state.takesUnanswered, [&listed](const auto& take) { return listed.count(take.first) == 0; });
}

// Gives each gift in the list that has no tile yet a random free one. Gifts already placed stay
// where they are, so it can run before each placement without moving balloons.
void FriendGiftReceiveData::GeneratePositions() {
    TileSet occupied;
    std::vector<Ptr> toPlace;
    Ptr neighbour;
    for (const auto& [uid, gift] : state.balloonUidList) {
        if (gift->isPositionInited) {
            // Collected gifts still in the list hold their tile as well, since isCollected is not
            // looked at here.
            occupied.insert(gift->tileIndexOnMap);
            continue;
        }
        toPlace.push_back(gift);
        if (uid == WWWManager::VIRTUAL_NEIGHBOR_UID) {
            neighbour = gift;
        }
    }
    if (toPlace.empty()) {
        return;
    }
    std::vector<engine::Vector2Int> candidates;
    AppendTiles(FriendGiftInfo::giftPositionRect(), occupied, candidates);
    const auto take = [&candidates](FriendGiftReceiveData& gift, std::size_t index) {
        gift.SetTilePosition(candidates[index].x, candidates[index].y);
        // Removing the tile keeps two gifts from drawing the same one.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // The virtual neighbour's gift lands in the main field, never on its
    // last free tile; a draw of 0 leaves it to the others' turn.
    if (neighbour && !candidates.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(candidates.size()));
        if (r >= 1) {
            take(*neighbour, static_cast<std::size_t>(r - 1));
            // Already placed, so the loop below must not give it a second tile.
            toPlace.erase(std::find(toPlace.begin(), toPlace.end(), neighbour));
        }
    }
    // The further rectangles join only after the neighbour's draw, which therefore sees the main
    // rectangle alone.
    for (const FriendGiftInfo::RectInt& rect : FriendGiftInfo::giftPositionRectList()) {
        AppendTiles(rect, occupied, candidates);
    }
    for (const Ptr& gift : toPlace) {
        const int n = static_cast<int>(candidates.size());
        if (n == 0) {
            // Every tile is taken: the rest share the fallback tile.
            const engine::Vector2Int fallback = FriendGiftInfo::giftPositionDefault();
            gift->SetTilePosition(fallback.x, fallback.y);
            continue;
        }
        // With one or two tiles left the first is taken without a draw. Otherwise the bound n - 1
        // keeps the index inside the list.
        const int index = n < 3 ? 0 : engine::Random::Range(0, n - 1);
        take(*gift, static_cast<std::size_t>(index));
    }
}

// The greater z comes first and so gets the lower sorting order. Of two gifts at z 10 and z 4, the
// one at 10 gets order 0 and the one at 4 gets order 1, drawn over it.
int FriendGiftReceiveData::CompareSortingOrder(const FriendGiftReceiveData& a, const FriendGiftReceiveData& b) {
    if (a.positionOnMap.z > b.positionOnMap.z) {
        return -1;
    }
    return a.positionOnMap.z < b.positionOnMap.z ? 1 : 0;
}

// The index in the returned list is used as the balloon's sorting order, so positions must have
// been generated before the call.
std::vector<FriendGiftReceiveData::Ptr> FriendGiftReceiveData::SortedUncollected() {
    std::vector<Ptr> gifts;
    for (const auto& [uid, gift] : state.balloonUidList) {
        if (!gift->isCollected) {
            gifts.push_back(gift);
        }
    }
    // Stable, so balloons on one diagonal keep the profile's order.
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const Ptr& a, const Ptr& b) { return CompareSortingOrder(*a, *b) < 0; });
    return gifts;
}

// Builds one balloon under the map's player objects, binds it to its gift and records it by
// sender. Returns null when there is no map to put it on or the template lacks the component.
FriendGiftBehaviour* FriendGiftReceiveData::MakeBalloon(const engine::ObjectTemplate& objectTemplate, const Ptr& gift,
                                                       int order) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr || !manager->player_objects) {
        return nullptr;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(objectTemplate, manager->player_objects.Get());
    auto* balloon = built.root != nullptr ? built.root->GetComponentInChildren<FriendGiftBehaviour>(true) : nullptr;
    if (balloon == nullptr) {
        engine::Log::Warning("friend gifts: the template ", FriendGiftInfo::friendGiftPrefabName(),
                             " has no FriendGiftBehaviour");
        if (built.root != nullptr) {
            // Without the component nothing would track or remove the built object, so it is
            // destroyed at once.
            engine::Object::Destroy(built.root);
        }
        return nullptr;
    }
    balloon->Set(gift->positionOnMap.x, gift->positionOnMap.y, gift->positionOnMap.z, gift);
    balloon->SetSortingOrder(order);
    // GetFriendGiftGO and RemoveGiftObjectsOnMap find the balloon through this entry; a later
    // balloon of the same sender replaces it.
    state.mapObjectByUidDict[gift->uid] = balloon;
    return balloon;
}

// Rebuilds all balloons from scratch, whereas PlaceNewGiftObjects keeps those standing. Positions
// come first, because sorting and building both read them.
void FriendGiftReceiveData::PlaceGiftObjectsOnMap() {
    GeneratePositions();
    // Done before the check for an empty list, so the old balloons also go when no gift is left.
    RemoveGiftObjectsOnMap();
    const std::vector<Ptr> gifts = SortedUncollected();
    if (gifts.empty()) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(FriendGiftInfo::friendGiftPrefabName());
    if (!objectTemplate) {
        return;
    }
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        MakeBalloon(*objectTemplate, gifts[i], static_cast<int>(i));
        // The virtual neighbour's balloon teaches the gifts, once.
        if (gifts[i]->uid == WWWManager::VIRTUAL_NEIGHBOR_UID && MainManager::myUserInfo &&
            !MainManager::myUserInfo->friend_send_gift_tutorial) {
            TutorialManager::StartTutorial(TutorialManager::ShowNeighborGiftCoroutine(),
                                           TutorialManager::TutorialType::NoType);
        }
    }
}

void FriendGiftReceiveData::PlaceNewGiftObjects() {
    GeneratePositions();
    const std::vector<Ptr> gifts = SortedUncollected();
    if (gifts.empty()) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(FriendGiftInfo::friendGiftPrefabName());
    if (!objectTemplate) {
        return;
    }
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        if (FriendGiftBehaviour* standing = GetFriendGiftGO(gifts[i]->uid)) {
            // A new gift can sort between two standing balloons, so those get their new index too.
            standing->SetSortingOrder(static_cast<int>(i));
        } else {
            MakeBalloon(*objectTemplate, gifts[i], static_cast<int>(i));
        }
    }
}

void FriendGiftReceiveData::RemoveGiftObjectsOnMap() {
    for (auto& [uid, balloon] : state.mapObjectByUidDict) {
        // A balloon already tapped away leaves an empty reference here and is skipped.
        if (FriendGiftBehaviour* standing = balloon.Get()) {
            standing->Remove();
        }
    }
    state.mapObjectByUidDict.clear();
}

// Returns null both for a sender without an entry and for one whose balloon has been destroyed.
FriendGiftBehaviour* FriendGiftReceiveData::GetFriendGiftGO(const std::string& uid) {
    const auto found = state.mapObjectByUidDict.find(uid);
    return found != state.mapObjectByUidDict.end() ? found->second.Get() : nullptr;
}

// Empties the tables without destroying any balloon. RemoveGiftObjectsOnMap reaches balloons
// through these tables, so it finds nothing when called after this.
void FriendGiftReceiveData::ResetParams() { state = State{}; }
