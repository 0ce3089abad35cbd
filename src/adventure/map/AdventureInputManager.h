#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

class AdventureObject;

// The adventure scene's pointer input (adventure map). Its lock counter is
// real (the start-up and scripted moves raise and lower it); reading taps,
// drags and pinches comes with the adventure input.
class AdventureInputManager : public engine::Component {
public:
    // The adventure scene's instance; null outside it.
    static AdventureInputManager* Singleton() {
        return engine::SceneManager::FindObjectOfType<AdventureInputManager>();
    }

    // The pointer's screen position in the adventure scene; the origin until
    // the adventure input is built.
    engine::Vector3 GetPointerPosition() const;

    // The input lock is a counter: each step that must not be disturbed
    // raises it by one and lowers it when done; input is read only while it
    // is 0 or less.
    int LockInput() const { return m_LockInput; }
    void SetLockInput(int value) { m_LockInput = value; }
    bool IsInputLocked() const { return m_LockInput > 0; }

    // The input's class-level tunables from the adventure meta, and their
    // reset; neutral until the adventure input is built.
    static void InitStaticParams(const engine::JSONNode& meta);
    static void ResetStaticParams();

    // A press resolved to an object (a tap, a long press) or to the ground.
    engine::Event<AdventureObject*> OnClickedOnObject;
    engine::Event<AdventureObject*> OnHoldOnObject;
    engine::Event<engine::Vector3> OnClickedOnGround;

private:
    int m_LockInput = 0;
};

}  // namespace Adventures
