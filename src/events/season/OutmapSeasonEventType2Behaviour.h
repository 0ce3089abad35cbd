#pragma once

#include "engine/data/JSONNode.h"
#include "src/events/season/OutmapSeasonEventBehaviour.h"

// The type-2 event's record: prizes priced in farm goods.
class OutmapSeasonEventType2Data : public OutmapSeasonEventBehaviour::EventDataOf<OutmapSeasonEventReward<2>> {
public:
    // At load time: level reached and start_ts <= answer time < end_ts.
    bool isActiveOnLoad = false;
    // Level reached and start_ts <= now < end_ts, prizes not considered.
    bool IsActive() const;
    void ReadOwn(const engine::JSONNode& entry, bool running) override;
};

// The type-2 season exchange building ("outmap_season_event_type_2"): its
// prizes cost farm goods made from event recipes.
class OutmapSeasonEventType2Behaviour : public OutmapSeasonEventKind<2, OutmapSeasonEventType2Data> {};
