#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

class AdventureObject;

// The island's blocker areas (adventure map): designer-drawn sub-tiles closed
// to taps until every object they wait for has been dealt with. Unlike a fog
// sector, which opens at the first clear of any of its objects, a blocker
// opens only when all of them have reported. Blockers have no picture; a
// blocked tap points the arrow at what must be done first.
class AdventureBlockerManager : public engine::Component {
public:
    // One blocker of the map's "blocker": "id", "positions" ([x, y] sub-tile
    // centres, kept as listed) and "depends" (object ids).
    class BlockerInfo {
    public:
        // Counts the registered dependencies that are not in their last
        // state yet and listens for their reports.
        explicit BlockerInfo(const engine::JSONNode& node);
        BlockerInfo(const BlockerInfo&) = delete;
        BlockerInfo& operator=(const BlockerInfo&) = delete;

        std::string id;
        std::vector<engine::Vector3> positions;
        // Reports still awaited.
        int waitingForClears = 0;
        // The registered dependencies in map order, those already in their
        // last state included.
        std::vector<engine::Ref<AdventureObject>> blockerObjectList;

        // One report of a waited object. Each object counts once, however
        // many of its events it raises; the last one opens the blocker and
        // takes it out of the manager's list (which may end this record).
        void ClearBlocker(AdventureObject& object);
        // Whether `positions` holds pos exactly; pos is first snapped to its
        // sub-tile unless forcePos.
        bool ContainsPoint(engine::Vector3 pos, bool forcePos) const;
        // Whether the object's report was taken.
        bool HasReported(const AdventureObject& object) const {
            return std::find(reported.begin(), reported.end(), &object) != reported.end();
        }

    private:
        // The objects whose report was taken.
        std::vector<const AdventureObject*> reported;
        std::vector<engine::Subscription> listening;
    };

    // The adventure scene's blocker manager, or null outside it.
    static AdventureBlockerManager* Singleton() { return state.singleton.Get(); }

    // The blockers still closed, in map order.
    std::vector<std::shared_ptr<BlockerInfo>> blockersList;

    // Builds the blocker areas from the map's "blocker"; never waits.
    engine::Task<> GenerateBlockers(engine::JSONNode blocker);
    // No closed blocker holds the point's sub-tile. When one does and
    // showArrow is set, the arrow points at the first object it still waits
    // for and the camera flies there.
    bool IsClearToClick(engine::Vector3 point, bool showArrow) const;
    // The first closed blocker holding the point's sub-tile, or null.
    BlockerInfo* FindBlocker(engine::Vector3 point) const;

    static void ResetStaticParams() { state = State{}; }

private:
    friend class BlockerInfo;
    void RemoveBlocker(const BlockerInfo& blocker);
    // The arrow on the object's sprite centre and the camera's flight there.
    void PointAt(AdventureObject& object) const;

    struct State {
        engine::SceneSingleton<AdventureBlockerManager> singleton;
    };
    static State state;
};
inline AdventureBlockerManager::State AdventureBlockerManager::state;

}  // namespace Adventures
