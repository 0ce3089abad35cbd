#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/NotInClient.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

class AdventureObject;

// The adventure map's bombs (adventure map). The wallet asks it to show the
// bomb count and hands it the meta answer's bomb parameters; throwing bombs
// comes with the adventure map subsystem.
class AdventureBombManager : public engine::Component {
public:
    static constexpr int kDefaultBombPower = 50;
    static constexpr int kDefaultBombRadius = 2;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int bombPower = kDefaultBombPower;
        int bombRadius = kDefaultBombRadius;
    };
    static State state;

public:
    static inline int& bombPower = state.bombPower;
    static inline int& bombRadius = state.bombRadius;

    // The adventure scene's bomb manager, or null.
    static AdventureBombManager* Singleton() { return engine::SceneManager::FindObjectOfType<AdventureBombManager>(); }

    static void InitStaticParams(const engine::JSONNode& meta) {
        const engine::JSONNode settings = meta["settings"];
        bombPower = JSONUtilities::GetIntFromJson(settings, "bomb_power", kDefaultBombPower);
        bombRadius = JSONUtilities::GetIntFromJson(settings, "bomb_radius", kDefaultBombRadius);
    }

    // Whether a bomb is clearing the object now; no bomb is thrown until the bomb tool exists.
    static bool IsObjBombed(const AdventureObject& /*object*/) {
        NotInClient::Reached("Adventures::AdventureBombManager::IsObjBombed");
        return false;
    }

    // A drag of the bomb has started / has ended with a valid drop; the
    // input starts and ends it. No bomb is dragged until the bomb tool exists.
    bool dragStarted = false;
    bool dragEnded = false;
    // Moves the bomb to the sub-tile holding the point; the drop at the end of a drag.
    void SetPosition(engine::Vector3 /*point*/) { NotInClient::Reached("Adventures::AdventureBombManager::SetPosition"); }
    void PlaceBomb() { NotInClient::Reached("Adventures::AdventureBombManager::PlaceBomb"); }

    void UpdateUI() { ++uiUpdates; }
    int uiUpdates = 0;

    static void ResetStaticParams() { state = State{}; }
};
inline AdventureBombManager::State AdventureBombManager::state;

}  // namespace Adventures
