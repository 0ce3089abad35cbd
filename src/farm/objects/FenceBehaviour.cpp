/*
 * Collects a fence's child sprites, pictures and places them, and decides which end pieces show.
 * Whichever of Awake and info runs first fills spriteRenderers; info then dresses the pieces from
 * the record, rotation events flip the end pieces, and Check hides piece 1 or 3 after counting the
 * group's fences on the bottom and top tiles. The counts go by the group names cached for m_Info,
 * so info has to run before a fence can recognise its own kind. HasFenceNear and its two narrower
 * forms use the same tile tests to find a neighbouring fence and move the caller's indexes to it.
 */
#include "src/farm/objects/FenceBehaviour.h"

#include "engine/scene/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerSprites.h"

using engine::Vector2Int;

namespace {

// Up is +y and right is +x in tile indexes: from (5, 5) the top neighbour is (5, 6) and the left
// one is (4, 5).
constexpr Vector2Int kTop{0, 1};
constexpr Vector2Int kBottom{0, -1};
constexpr Vector2Int kRight{1, 0};
constexpr Vector2Int kLeft{-1, 0};

Vector2Int Plus(Vector2Int a, Vector2Int b) { return Vector2Int{a.x + b.x, a.y + b.y}; }

// One object stands on both tiles.
bool SharesObject(Vector2Int indexes, Vector2Int side) {
    const Vector2Int other = Plus(indexes, side);
    // Both tiles are checked before GetTile is asked for either, so a tile at the map's edge
    // simply shares nothing with the side beyond it.
    if (!TerrainManager::IsWithinLimit(indexes) || !TerrainManager::IsWithinLimit(other)) {
        return false;
    }
    const TileEntity& tile = TerrainManager::GetTile(indexes);
    return tile.HasMapId(TerrainManager::GetTile(other));
}

}  // namespace

// --- groups ---------------------------------------------------------------------

bool FenceBehaviour::Group::Contains(std::string_view name_id) const {
    return std::find(name_ids.begin(), name_ids.end(), name_id) != name_ids.end();
}

// A node that is not an array gives no groups. An element without children still adds an empty
// group, which is harmless because Contains is false for every name there.
std::vector<FenceBehaviour::Group> FenceBehaviour::Group::ParseArray(const engine::JSONNode& node) {
    std::vector<Group> groups;
    if (!node.IsArray()) {
        return groups;
    }
    for (const auto& [key, element] : node.Children()) {
        Group group;
        for (const auto& [inner, name] : element.Children()) {
            group.name_ids.push_back(name.Value());
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The first group that holds the name wins, so a name listed in two groups joins only the fences
// of the earlier one. The fallback is a list of the name itself, so an ungrouped fence still joins
// its own kind and the result is never empty.
std::vector<std::string> FenceBehaviour::GetFenceNameIds(const std::string& name_id) {
    for (const Group& group : fence_groups) {
        if (group.Contains(name_id)) {
            return group.name_ids;
        }
    }
    return {name_id};
}

// The cache is keyed by the name id it was filled for, so binding another record through info
// refreshes it on the next call. That refill changes the list behind any reference handed out
// earlier, so callers should not keep one across a call to info.
const std::vector<std::string>& FenceBehaviour::GroupNames() const {
    // The groups are read once per catalogue; a fence asks for its own on
    // every check, so it keeps them.
    if (m_GroupNames.empty() || m_GroupOf != m_Info.name_id) {
        m_GroupNames = GetFenceNameIds(m_Info.name_id);
        m_GroupOf = m_Info.name_id;
    }
    return m_GroupNames;
}

// --- the component ------------------------------------------------------------------

MapObjectBehaviour* FenceBehaviour::mapObjectBehaviour() const {
    // Looked up on each call and null when the object has no such component, which is why the
    // callers test it. The cast is there so that const methods such as Check's helpers can reach
    // the non-const gameObject().
    return const_cast<FenceBehaviour*>(this)->gameObject().GetComponent<MapObjectBehaviour>();
}

void FenceBehaviour::Awake() {
    if (!decorationBehaviour) {
        decorationBehaviour = gameObject().GetComponent<DecorationBehaviour>();
    }
    WirePieces();
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    // The connection test keeps a repeated Awake from subscribing twice. The callback holds a Ref
    // and tests it on each event instead of capturing a bare this.
    if (mapObject != nullptr && !m_Rotation.IsConnected()) {
        const engine::Ref<FenceBehaviour> self(this);
        m_Rotation = mapObject->OnRotationAction.Subscribe([self](bool rotated) {
            if (FenceBehaviour* fence = self.Get()) {
                fence->OnRotation(rotated);
            }
        });
    }
}

// The subscription reports rotations from Awake onwards; a rotation the object already has is read
// once here, so that the end pieces start with the right flip.
void FenceBehaviour::Start() {
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
        OnRotation(mapObject->isRotated());
    }
}

// Called from both Awake and info, so it does nothing once pieces are known. Children without a
// sprite renderer are skipped and take no index: the order of the renderers alone decides which
// child is piece 1, 2 or 3.
void FenceBehaviour::WirePieces() {
    if (!spriteRenderers.empty()) {
        return;
    }
    // The pieces are this object's children, so that a tap on one finds the
    // fence as a tap on the object does.
    for (engine::GameObject* piece : gameObject().children()) {
        if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
            spriteRenderers.emplace_back(renderer);
        }
    }
}

void FenceBehaviour::OnRotation(bool rotated) {
    // Elements 0 and 2 are pieces 1 and 3, the end posts; the pieces between them keep their flip.
    // The size test lets a fence with fewer pieces through.
    for (std::size_t piece : {std::size_t{0}, std::size_t{2}}) {
        if (piece < spriteRenderers.size()) {
            if (engine::SpriteRenderer* renderer = spriteRenderers[piece].Get()) {
                renderer->SetFlipX(rotated);
            }
        }
    }
}

void FenceBehaviour::info(const DecorationBehaviour::Info& record) {
    // A fence's decoration record is only its name id and the record itself;
    // the fence keeps it here.
    m_Info = record;
    WirePieces();
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    if (mapObject == nullptr) {
        return;
    }
    const engine::Vector2 top = mapObject->localTop();
    BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    // Piece 1 keeps its template position. With a local top of (4, 2), piece 3 goes to (4, 2, 0.2)
    // and every other piece to the midpoint (2, 1, 0.1), so the depths of the three kinds of piece
    // stay apart.
    for (std::size_t k = 0; k < spriteRenderers.size(); ++k) {
        engine::SpriteRenderer* renderer = spriteRenderers[k].Get();
        if (renderer == nullptr) {
            continue;
        }
        engine::Transform& at = *engine::Transform::Of(renderer->gameObject());
        if (k == 2) {
            at.SetLocalPosition(engine::Vector3{top.x, top.y, 2.f * OFFSET_Z});
        } else if (k > 2 || k == 1) {
            // The rails between the posts.
            at.SetLocalPosition(engine::Vector3{top.x * 0.5f, top.y * 0.5f, OFFSET_Z});
        }
        // The pieces are map pictures found as the object's own picture is;
        // the map sprite table is the fallback.
        const std::string piece = record.name_id + "_" + std::to_string(k + 1);
        // The picture has to be set before ResetCollider below, because the collider follows the
        // picture's outline. The name counts from 1: element 0 of a record named "fence" loads
        // "fence_1".
        auto sprite = MainManagerSprites::LoadSpriteBase(piece, "Map", true);
        renderer->SetSprite(sprite ? std::move(sprite) : MainManagerSprites::LoadSpriteMap(piece));
        // Each piece takes taps by its own picture's outline.
        if (renderer->gameObject().GetComponent<engine::PolygonCollider2D>() == nullptr) {
            renderer->gameObject().AddComponent<engine::PolygonCollider2D>();
        }
        if (base != nullptr) {
            base->ResetCollider(renderer->gameObject(), nullptr, {});
        }
    }
    mapObject->UpdateShadowScale();
}

// The decoration component owns the data. Without one the getter returns a default record and the
// setter below drops what it is given.
DecorationBehaviour::Data FenceBehaviour::data() const {
    return decorationBehaviour ? decorationBehaviour->data() : DecorationBehaviour::Data{};
}

void FenceBehaviour::data(const DecorationBehaviour::Data& record) {
    if (DecorationBehaviour* decoration = decorationBehaviour.Get()) {
        decoration->data(record);
    }
}

// Pieces count from 1 here while the list counts from 0: with three pieces, 1 to 3 are valid and 3
// reads element 2. Zero, a number past the end and a lost renderer all answer false.
bool FenceBehaviour::PieceShown(std::size_t piece) const {
    if (piece < 1 || piece > spriteRenderers.size()) {
        return false;
    }
    const engine::SpriteRenderer* renderer = spriteRenderers[piece - 1].Get();
    return renderer != nullptr && renderer->enabled();
}

void FenceBehaviour::Check() {
    // Every piece shows unless the joins below hide it. A renderer changes
    // only when its visibility does: switching one is not free on a farm of
    // many fences.
    bool hideFirst = false;
    bool hideThird = false;
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    // A fence being moved, or one with too few pieces, skips the joins and leaves both flags
    // false, so all its pieces show.
    if (mapObject != nullptr && !mapObject->Moving() && spriteRenderers.size() >= MIN_PIECES) {
        const Vector2Int size = mapObject->size();
        const Vector2Int bottom = mapObject->bottomIndexes();
        const int n = FenceCount(bottom);
        // A fence one tile wide in x keeps piece 1 whatever stands there. A wider one hides it at
        // a count of 4, while a count of 2 or 3 also needs the bottom tile to share an object with
        // both the tile above and the tile to the right.
        hideFirst = size.x != 1 &&
                    (n == 4 || ((n == 2 || n == 3) && SameFenceOnTheTop(bottom) && SameFenceOnTheRight(bottom)));
        // The size includes the bottom tile, hence the minus 1: a 3 by 1 fence with its bottom at
        // (5, 5) has its top at (7, 5).
        const Vector2Int top{bottom.x + size.x - 1, bottom.y + size.y - 1};
        const int m = FenceCount(top);
        hideThird = m >= 3;
        if (m == 2) {
            // With two fences on the tile, an object that runs on past it upwards or to the right
            // is enough to hide this post.
            if (SameFenceOnTheTop(top) || SameFenceOnTheRight(top)) {
                hideThird = true;
            } else {
                const BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
                // When neither runs on, the sorting order breaks the tie: the fence the tile
                // reports as highest hides its post and the other can keep its own. GetTile needs
                // no limit check here, since FenceCount gives 0 outside the map and m is 2.
                hideThird = base == nullptr || TerrainManager::GetTile(top).IsHighestSortingOrder(base->map_id);
            }
        }
    }
    for (std::size_t k = 0; k < spriteRenderers.size(); ++k) {
        engine::SpriteRenderer* piece = spriteRenderers[k].Get();
        const bool shown = !((k == 0 && hideFirst) || (k == 2 && hideThird));
        if (piece != nullptr && piece->enabled() != shown) {
            piece->SetEnabled(shown);
        }
    }
}

// --- tile predicates --------------------------------------------------------------------

int FenceBehaviour::FenceCount(const TileEntity& tile) const {
    // Sums over the whole group, so one fence each of two joined kinds on a tile makes 2. Check
    // compares this sum with fixed numbers, so a name should appear only once in its group.
    int count = 0;
    for (const std::string& name : GroupNames()) {
        count += tile.GetNameIdCount(name, true);
    }
    return count;
}

int FenceBehaviour::FenceCount(Vector2Int indexes) const {
    if (!TerrainManager::IsWithinLimit(indexes)) {
        return 0;
    }
    return FenceCount(TerrainManager::GetTile(indexes));
}

int FenceBehaviour::FenceCountOnTheTop(Vector2Int indexes) const { return FenceCount(Plus(indexes, kTop)); }
int FenceBehaviour::FenceCountOnTheRight(Vector2Int indexes) const { return FenceCount(Plus(indexes, kRight)); }

bool FenceBehaviour::HasFence(Vector2Int indexes) const {
    if (!TerrainManager::IsWithinLimit(indexes)) {
        return false;
    }
    const std::vector<std::string>& names = GroupNames();
    const TileEntity& tile = TerrainManager::GetTile(indexes);
    return (!names.empty() && tile.GetNameIdCount(names[0], true) > 0) ||
           (names.size() > 1 && tile.GetNameIdCount(names[1], true) > 0);
}

bool FenceBehaviour::HasFenceOnTheTop(Vector2Int indexes) const { return HasFence(Plus(indexes, kTop)); }
bool FenceBehaviour::HasFenceOnTheBot(Vector2Int indexes) const { return HasFence(Plus(indexes, kBottom)); }
bool FenceBehaviour::HasFenceOnTheRight(Vector2Int indexes) const { return HasFence(Plus(indexes, kRight)); }
bool FenceBehaviour::HasFenceOnTheLeft(Vector2Int indexes) const { return HasFence(Plus(indexes, kLeft)); }

bool FenceBehaviour::SameFenceOnTheTop(Vector2Int indexes) { return SharesObject(indexes, kTop); }
bool FenceBehaviour::SameFenceOnTheBot(Vector2Int indexes) { return SharesObject(indexes, kBottom); }
bool FenceBehaviour::SameFenceOnTheRight(Vector2Int indexes) { return SharesObject(indexes, kRight); }
bool FenceBehaviour::SameFenceOnTheLeft(Vector2Int indexes) { return SharesObject(indexes, kLeft); }

// A side counts when it has a fence and shares no object with this tile, so a fence is not its own
// neighbour. The indexes move to the bottom neighbour first, or to the left one if there is none
// at the top; a top or right neighbour leaves them alone. From (5, 5), bottom gives (5, 4), while
// left and top together give (5, 5) with rotate true. rotate is written even when the result is
// false.
bool FenceBehaviour::HasFenceNear(Vector2Int& indexes, bool& rotate) const {
    const bool t = HasFenceOnTheTop(indexes) && !SameFenceOnTheTop(indexes);
    const bool b = HasFenceOnTheBot(indexes) && !SameFenceOnTheBot(indexes);
    const bool r = HasFenceOnTheRight(indexes) && !SameFenceOnTheRight(indexes);
    const bool l = HasFenceOnTheLeft(indexes) && !SameFenceOnTheLeft(indexes);
    rotate = t || b;
    if (b) {
        indexes = Plus(indexes, kBottom);
    } else if (l && !t) {
        indexes = Plus(indexes, kLeft);
    }
    return t || b || r || l;
}

// The same test along x only. Both sides are read before the indexes move; the left neighbour wins
// when both are there, and a right one returns true with the indexes unchanged.
bool FenceBehaviour::HasFenceLeftRight(Vector2Int& indexes) const {
    const bool r = HasFenceOnTheRight(indexes) && !SameFenceOnTheRight(indexes);
    const bool l = HasFenceOnTheLeft(indexes) && !SameFenceOnTheLeft(indexes);
    if (l) {
        indexes = Plus(indexes, kLeft);
        return true;
    }
    return r;
}

// The y counterpart: a bottom neighbour moves the indexes down by one and wins over a top one,
// which leaves them as they are.
bool FenceBehaviour::HasFenceTopBot(Vector2Int& indexes) const {
    const bool t = HasFenceOnTheTop(indexes) && !SameFenceOnTheTop(indexes);
    const bool b = HasFenceOnTheBot(indexes) && !SameFenceOnTheBot(indexes);
    if (b) {
        indexes = Plus(indexes, kBottom);
        return true;
    }
    return t;
}
