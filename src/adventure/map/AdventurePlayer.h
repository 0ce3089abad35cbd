#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"

namespace Adventures {

class AdventureObject;

// The player's character on the island (adventure map). Today it stands
// where the map puts it and draws its picture; walking to a tapped point
// comes with the adventure map's other share.
class AdventurePlayer : public engine::Component {
public:
    // The character's picture in the adventure main bundle's atlases.
    static constexpr const char* SPRITE_NAME = "player";

    // The adventure scene's character, or null outside it.
    static AdventurePlayer* Singleton() { return state.singleton.Get(); }

    // Puts the character at (x, y), keeping its depth. isRotated 1 mirrors
    // it (facing left), 2 faces it right, any other value keeps its facing.
    void InitializePosition(float x, float y, int isRotated);

    // Whether the character is working on that object now. It only stands
    // where the map puts it until walking comes: never.
    bool IsObjInteracting(const AdventureObject& object) const;
    // Queues an object paid with energy: the character visits the queued
    // objects one after the other and tells each it has arrived. Until the
    // walk is built, a visit takes a frame and the character stays put.
    void MoveOnQueue(AdventureObject& target);
    // Cancels the queued walks and object work; every queued object hears
    // OnPlayerCancel.
    void StopAllQueues();
    void ClearObjectQueue();
    // Restarts the animator on a trigger ("idle" after an object's work).
    void PlayAnim(const std::string& id);

    static void ResetStaticParams() { state = State{}; }

protected:
    void Start() override;

private:
    void TakePicture();
    engine::Routine UpdateQueue();

    std::deque<engine::Ref<AdventureObject>> objectQueue;
    engine::Ref<AdventureObject> currentObject;
    engine::RoutineHandle queueCoroutine;
    bool queueRunning = false;

    struct State {
        engine::SceneSingleton<AdventurePlayer> singleton;
    };
    static State state;
};
inline AdventurePlayer::State AdventurePlayer::state;

}  // namespace Adventures
