#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

class CutDownBehaviour;
class MapObjectBehaviour;

// A hurdle on the farm map (map id 701 + its placement number): a rock,
// stump or bush the player clears with its tool. The tool is used up, the
// bonus flies to the counters and the hurdle leaves the map, felled when the
// tool is an axe or a pruner.
class HurdleBehaviour : public engine::Component {
public:
    // One hurdle kind of the catalogue ("conf_hurdles").
    struct Info {
        std::string name_id;
        // The tool and how many of it a clearing uses up; empty for a kind
        // that no tool clears.
        std::vector<MainManager::Item> remove_items;
        // At most one bonus item.
        std::vector<MainManager::Item> drop_items;

        std::string GetNameId() const { return name_id; }
        Info() = default;
        Info(std::string key, const engine::JSONNode& value);
        // One record per pair of an object node, in its order; empty otherwise.
        static std::vector<Info> ParserArray(const engine::JSONNode& node);
    };

    // One hurdle placement of the catalogue ("conf_hurdlespositions").
    struct Location {
        std::string name_id;
        // Client bottom tile.
        int x = 0;
        int y = 0;
        engine::Vector2Int serverPos;

        // One record per pair; the kind at placement n is entry n of
        // `kinds`, the settings' "hurdleposition_hurdle".
        static std::vector<Location> ParserArray(const engine::JSONNode& data, const engine::JSONNode& kinds);
    };

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<CutDownBehaviour> cutDownBehaviour;

    const Info& info() const { return m_Info; }
    // Binds the kind: name id, picture at the footprint's centre, collider
    // from the picture and its shadow.
    void info(const Info& value);

    // The tool that clears this kind, none for a kind no tool clears.
    std::optional<MainManager::Item> RemoveItem() const;
    // The selected item applied to the hurdle, as a tap with it selected
    // does: only the hurdle's tool clears it, and only when the player gives
    // up as many as it uses. True when the hurdle is being cleared.
    bool TryClearWith(const std::string& selectedNameId);

    // Tells the server the hurdle is cleared, flies its bonus and takes it
    // off the map (felled by an axe or a pruner, at once otherwise).
    void Remove();

protected:
    void Awake() override;

private:
    Info m_Info;
};
