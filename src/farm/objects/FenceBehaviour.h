#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/objects/DecorationBehaviour.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class MapObjectBehaviour;
class TileEntity;

// A fence on the tile grid, drawn from piece sprites: piece 1 stands on its
// bottom tile, piece 3 on its top tile, the rest between. Fences of one group
// may share their end tiles; where they do, the end piece that would draw the
// joint a second time is hidden (Check), so a line of fences reads as one.
class FenceBehaviour : public engine::Component {
public:
    // One fence group: the fence kinds that join each other.
    struct Group {
        std::vector<std::string> name_ids;
        bool Contains(std::string_view name_id) const;
        // One group per element of the list, each a list of name ids.
        static std::vector<Group> ParseArray(const engine::JSONNode& node);
    };

    static constexpr float OFFSET_Z = 0.1f;
    static constexpr std::string_view SUBTYPE_LONG = "long";
    // Pieces 1 and 3 are addressed directly.
    static constexpr std::size_t MIN_PIECES = 3;

    engine::Ref<DecorationBehaviour> decorationBehaviour;
    // The object's children with a sprite, in template order: piece k is
    // element k - 1.
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

    // Binds the catalogue record: places piece 3 on the top tile, gives
    // every piece its picture and collider and refits the shadow.
    void info(const DecorationBehaviour::Info& record);
    const DecorationBehaviour::Info& info() const { return m_Info; }
    DecorationBehaviour::Data data() const;
    void data(const DecorationBehaviour::Data& record);

    // Chooses the pieces shown from the fences on the fence's end tiles.
    void Check();

    // The name ids of the first group holding name_id; name_id alone when none does.
    static std::vector<std::string> GetFenceNameIds(const std::string& name_id);

    // --- tile predicates (tile indexes) -------------------------------------------
    int FenceCount(engine::Vector2Int indexes) const;
    int FenceCount(const TileEntity& tile) const;
    int FenceCountOnTheTop(engine::Vector2Int indexes) const;
    int FenceCountOnTheRight(engine::Vector2Int indexes) const;
    bool HasFence(engine::Vector2Int indexes) const;
    bool HasFenceOnTheTop(engine::Vector2Int indexes) const;
    bool HasFenceOnTheBot(engine::Vector2Int indexes) const;
    bool HasFenceOnTheRight(engine::Vector2Int indexes) const;
    bool HasFenceOnTheLeft(engine::Vector2Int indexes) const;
    static bool SameFenceOnTheTop(engine::Vector2Int indexes);
    static bool SameFenceOnTheBot(engine::Vector2Int indexes);
    static bool SameFenceOnTheRight(engine::Vector2Int indexes);
    static bool SameFenceOnTheLeft(engine::Vector2Int indexes);
    bool HasFenceNear(engine::Vector2Int& indexes, bool& rotate) const;
    bool HasFenceLeftRight(engine::Vector2Int& indexes) const;
    bool HasFenceTopBot(engine::Vector2Int& indexes) const;

    MapObjectBehaviour* mapObjectBehaviour() const;
    bool PieceShown(std::size_t piece) const;

    void Awake() override;
    void Start() override;

private:
    struct State {
        std::vector<Group> fence_groups;
    };
    static State state;

public:
    // The game settings' "fence_groups", read with the catalogue.
    static inline std::vector<Group>& fence_groups = state.fence_groups;
    static void ResetStaticParams() { state = State{}; }

private:
    void WirePieces();
    void OnRotation(bool rotated);
    const std::vector<std::string>& GroupNames() const;

    DecorationBehaviour::Info m_Info;
    mutable std::vector<std::string> m_GroupNames;
    mutable std::string m_GroupOf;
    engine::Subscription m_Rotation;
};
inline FenceBehaviour::State FenceBehaviour::state;
