#pragma once

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/events/season/OutmapSeasonEventBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class GameObject;
}  // namespace engine

// The type-1 event's record: prizes priced in the two event materials.
class OutmapSeasonEventType1Data : public OutmapSeasonEventBehaviour::EventDataOf<OutmapSeasonEventReward<1>> {
public:
    // The tree material a tree harvest yields while the event runs.
    int material_from_trees_count = 1;
    void ReadOwn(const engine::JSONNode& entry, bool running) override;
};

// The type-1 settings the type-2 building has no use for.
struct OutmapSeasonEventType1Settings {
    float dropIconFromOrderBoardScale = 1.f;
    float dropIconFromTreeScale = 1.f;
};

// The type-1 season exchange building ("outmap_season_event_type_1"): its
// prizes cost the two event materials earned from board orders and trees.
class OutmapSeasonEventType1Behaviour
    : public OutmapSeasonEventKind<1, OutmapSeasonEventType1Data, OutmapSeasonEventType1Settings> {
public:
    static inline float& dropIconFromOrderBoardScale = s.own.dropIconFromOrderBoardScale;
    static inline float& dropIconFromTreeScale = s.own.dropIconFromTreeScale;

    // After goods came in that changed whether the next prize can be taken:
    // the "ready to exchange" toast, and the standing building re-checks.
    static void NoteGoalChange();

    // A ground picture under the building.
    engine::JSONNode groundPrefab;
    MapObjectBehaviour::MapObjectShadowParam groundParam;
    engine::Ref<engine::GameObject> groundObject;

protected:
    void CreateExtraContent() override;
    void RemoveExtraContent() override;
    void OnTimeOver() override;
    void AfterTimeOver() override;
};
